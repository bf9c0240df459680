/*
 * Flattens a scene's UI into one list from back to front and picks from it. Each canvas is walked
 * from parent to child, the canvases are ordered, and their objects are joined into the list.
 * Picking reads that list from its end and asks UiGeometry whether the point falls on each raycast
 * target, while shown() cuts the same list at its last backdrop. The lists hold plain pointers
 * that own nothing, so they must not outlive the objects.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Notice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace engine {
namespace {

struct CanvasTree {
  int sorting_order;
  std::vector<GameObject*> objects;
};

bool live_and_active(const GameObject& object) {
  return object.alive() && !object.destroy_pending() && object.active_in_hierarchy();
}

bool fading_out(const GameObject& object) {
  const auto* notice = object.get_component<Notice>();
  return notice != nullptr && notice->fading_out();
}

// Walked down from an active canvas, so an object's own flag tells whether it is shown.
void collect_ui(GameObject& object, std::vector<GameObject*>& out, bool with_fading) {
  if (!object.alive() || object.destroy_pending()) return;
  // A hidden object cuts off its whole subtree, unless it is a notice still fading and the caller
  // wants those; its children are then judged by their own flags.
  if (!object.active_self() && !(with_fading && fading_out(object))) return;
  // An object without a RectTransform is left out of the list, but its children are still visited.
  if (object.get_component<RectTransform>() != nullptr) out.push_back(&object);
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    collect_ui(*object.children()[i], out, with_fading);
  }
}

// The search stops at the first canvas on each path down. A nested canvas therefore adds no entry
// of its own, its sorting order has no effect, and a disabled outer canvas hides it too.
void find_canvases(GameObject& object, std::vector<CanvasTree>& out, bool with_fading) {
  if (!live_and_active(object)) return;
  if (auto* canvas = object.get_component<Canvas>()) {
    if (!canvas->enabled()) return;
    CanvasTree tree{canvas->sortingOrder, {}};
    collect_ui(object, tree.objects, with_fading);
    out.push_back(std::move(tree));
    return;
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    find_canvases(*object.children()[i], out, with_fading);
  }
}

}  // namespace

std::vector<GameObject*> UiRaycaster::draw_order(const Scene& scene, bool with_fading) {
  std::vector<CanvasTree> canvases;
  for (const auto& root : scene.roots()) find_canvases(*root, canvases, with_fading);
  // The sort must be stable: canvases with equal sorting orders keep the scene order in which they
  // were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasTree& a, const CanvasTree& b) {
    return a.sorting_order < b.sorting_order;
  });
  std::vector<GameObject*> order;
  for (const CanvasTree& tree : canvases) {
    order.insert(order.end(), tree.objects.begin(), tree.objects.end());
  }
  return order;
}

// Looks through all Images and Buttons on the object, so a disabled first one does not mask an
// enabled second.
bool UiRaycaster::is_raycast_target(const GameObject& object) {
  for (const Image* image : object.get_components<Image>()) {
    if (image->enabled() && image->raycastTarget) return true;
  }
  for (const Button* button : object.get_components<Button>()) {
    if (button->enabled()) return true;
  }
  return false;
}

bool UiRaycaster::is_backdrop(const GameObject& object) {
  // A fade or a see-through press blocker leaves what lies beneath readable.
  constexpr float kOpaqueEnough = 0.5f;
  const auto* image = object.get_component<Image>();
  if (image == nullptr || !image->enabled() || !image->raycastTarget ||
      image->color.a < kOpaqueEnough) {
    return false;
  }
  const auto* rt = object.get_component<RectTransform>();
  if (rt == nullptr) return false;
  constexpr float kSlack = 1.0f;
  const Rect r = rt->canvas_rect();
  const Rect s = RectTransform::screen_rect();
  // Each edge may fall short by up to one unit: on a screen from 0 to 1920, a rectangle from 0.6
  // to 1919.5 still covers the width. The plain rectangle is used, without the element's turn or
  // scale.
  return r.x <= s.x + kSlack && r.y <= s.y + kSlack && r.x + r.width >= s.x + s.width - kSlack &&
         r.y + r.height >= s.y + s.height - kSlack;
}

std::vector<GameObject*> UiRaycaster::shown(const std::vector<GameObject*>& order) {
  auto last = std::find_if(order.rbegin(), order.rend(),
                           [](const GameObject* o) { return is_backdrop(*o); });
  if (last == order.rend()) return order;
  // base() of a reverse iterator points one past the element found, so stepping back keeps the
  // backdrop itself: from A, backdrop, B the result is backdrop, B.
  return {std::prev(last.base()), order.end()};
}

GameObject* UiRaycaster::topmost(const std::vector<GameObject*>& order, glm::vec2 canvas_point) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& object = **it;
    if (!is_raycast_target(object)) continue;
    if (UiGeometry::contains(object, canvas_point)) return &object;
  }
  return nullptr;
}

// Leaves with_fading at its default of false, so a hidden notice that is still fading out cannot
// take a press.
GameObject* UiRaycaster::topmost(const Scene& scene, glm::vec2 canvas_point) {
  return topmost(draw_order(scene), canvas_point);
}

}  // namespace engine
