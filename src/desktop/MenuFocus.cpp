/*
 * Keeps a button focus that keys or a d-pad can move and press. The list of targets is rebuilt
 * from the given TapReach on each query, and current() checks the remembered focus against it,
 * choosing a new one when the old has gone. move() and press() both go through current(), so they
 * act on a button that is in the list now. press() stores what it pressed and where, and release()
 * uses that record rather than the focus. Objects are held weakly, so the focus keeps none of them
 * alive.
 */
#include "desktop/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "desktop/TapReach.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace engine::desktop {
namespace {

// Buttons whose middles lie within this many canvas pixels of height read as one row.
constexpr float kRowHeight = 24.0f;
// Sideways distance counts more than distance ahead: Down from a tile goes to the tile below,
// not to a nearer one on the next row but off to the side.
constexpr float kSidewaysWeight = 2.0f;

// The object must have a RectTransform. The third component is 1 so that the canvas transform's
// translation applies to the point.
glm::vec2 centre_of(GameObject& object) {
  const Rect r = object.get_component<RectTransform>()->canvas_rect();
  return glm::vec2(UiGeometry::to_canvas(object) *
                   glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1.0f));
}

glm::vec2 direction_of(FocusMove move) {
  switch (move) {
    case FocusMove::Up:
      return {0, 1};
    case FocusMove::Down:
      return {0, -1};
    case FocusMove::Left:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

}  // namespace

std::vector<MenuFocus::Target> MenuFocus::targets(const TapReach& taps) {
  std::vector<Target> out;
  for (GameObject* o : taps.order()) {
    const auto* button = o->get_component<Button>();
    if (button == nullptr || !button->enabled() || !button->interactable()) continue;
    // A button without a tap spot is left out, so each target has a point that press() can use.
    if (const auto tap = taps.spot(*o)) out.push_back({o, centre_of(*o), *tap});
  }
  // Rows are fixed bands, which keeps the sort order consistent where comparing raw height
  // differences would not. The minus puts higher buttons first, as y points up: centres at 120,
  // 100 and 96 give rows -5, -4 and -4.
  auto row = [](const Target& t) { return std::round(-t.centre.y / kRowHeight); };
  std::stable_sort(out.begin(), out.end(), [&](const Target& a, const Target& b) {
    if (row(a) != row(b)) return row(a) < row(b);
    return a.centre.x < b.centre.x;
  });
  return out;
}

const MenuFocus::Target* MenuFocus::find(const std::vector<Target>& targets,
                                         const GameObject* object) {
  for (const Target& t : targets) {
    if (t.object == object) return &t;
  }
  return nullptr;
}

const MenuFocus::Target* MenuFocus::towards(const std::vector<Target>& targets, const Target& from,
                                            glm::vec2 direction) {
  const Target* best = nullptr;
  float best_score = 0.0f;
  for (const Target& t : targets) {
    const glm::vec2 v = t.centre - from.centre;
    const float ahead = glm::dot(v, direction);
    // Drops the starting button itself, and those level with it or behind.
    if (ahead < 1.0f) continue;
    // The cross product is the sideways distance. For Down, a button 100 straight below scores
    // 100, while one 80 below and 60 aside scores 80 + 2 * 60 = 200 and loses.
    const float score = ahead + kSidewaysWeight * std::abs(v.x * direction.y - v.y * direction.x);
    if (best == nullptr || score < best_score) {
      best = &t;
      best_score = score;
    }
  }
  return best;
}

void MenuFocus::focus(GameObject* object) {
  focused_ = object ? object->shared_from_this() : std::weak_ptr<Object>();
}

GameObject* MenuFocus::current(const TapReach& taps) {
  if (!shown_) return nullptr;
  const std::vector<Target> all = targets(taps);
  auto held = std::dynamic_pointer_cast<GameObject>(focused_.lock());
  GameObject* object = held && held->alive() && find(all, held.get()) ? held.get() : nullptr;
  if (object == nullptr && !all.empty()) {
    // The panel that took the focused button away brought its own: the focus goes to its first.
    const auto arrived = std::find_if(all.begin(), all.end(),
                                      [&](const Target& t) { return !was_reachable(t.object); });
    object = arrived != all.end() ? arrived->object : all.front().object;
    focus(object);
  }
  // Refreshed only after the choice above, which compares with the previous list; done earlier, no
  // button would count as newly arrived.
  reachable_.clear();
  for (const Target& t : all) reachable_.push_back(t.object->shared_from_this());
  return object;
}

bool MenuFocus::was_reachable(const GameObject* object) const {
  return std::any_of(reachable_.begin(), reachable_.end(),
                     [&](const std::weak_ptr<Object>& o) { return o.lock().get() == object; });
}

void MenuFocus::move(FocusMove move, const TapReach& taps) {
  // Asked before shown_ is set, because current() returns null for a hidden focus and that is how
  // the first move is told from later ones.
  const bool was_shown = shown_ && current(taps) != nullptr;
  shown_ = true;
  const std::vector<Target> all = targets(taps);
  if (all.empty()) return;
  if (!was_shown) {
    focus(move == FocusMove::Previous ? all.back().object : all.front().object);
    return;
  }
  // Not null here: the focus is shown and the list is not empty, so current() returns one of its
  // buttons.
  const Target* at = find(all, current(taps));
  const auto index = static_cast<std::size_t>(at - all.data());
  switch (move) {
    case FocusMove::Next:
      focus(all[(index + 1) % all.size()].object);
      return;
    case FocusMove::Previous:
      // Adding the size first keeps the unsigned index from going below zero: from 0 of 3 buttons,
      // (0 + 3 - 1) % 3 gives 2.
      focus(all[(index + all.size() - 1) % all.size()].object);
      return;
    default:
      // With no button that way the focus stays where it is.
      if (const Target* next = towards(all, *at, direction_of(move))) focus(next->object);
  }
}

void MenuFocus::press(const TapReach& taps) {
  GameObject* object = current(taps);
  if (object == nullptr) {
    move(FocusMove::Next, taps);
    return;
  }
  const std::vector<Target> all = targets(taps);
  const Target* target = find(all, object);
  pressed_ = object->shared_from_this();
  pressed_at_ = target->tap;
  PointerRouter::of(engine_).down(object, kPointer, target->tap.x, target->tap.y);
}

void MenuFocus::release() {
  auto held = std::dynamic_pointer_cast<GameObject>(pressed_.lock());
  pressed_.reset();
  if (!held) return;
  // An object that is no longer alive is replaced by null, but the pointer still goes up where it
  // went down.
  PointerRouter::of(engine_).up(held->alive() ? held.get() : nullptr, kPointer, pressed_at_.x,
                                pressed_at_.y);
}

}  // namespace engine::desktop
