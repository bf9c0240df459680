/*
 * Tells whether a tap could land on a control by trying five spots of its rectangle, each mapped
 * to the canvas and checked first against the ads and then against the topmost UI object. The
 * constructor takes the draw order once, so an instance describes the scene as it was then, and
 * objects added later are not in it. reachable() looks a control up by type name and leaves the
 * geometry to spot().
 */
#include "desktop/TapReach.h"

#include <array>

#include "desktop/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRaycaster.h"

namespace engine::desktop {
namespace {

// Where a finger would land on a control: its middle and four points around it, so that a
// control partly covered can still be reached where it shows.
constexpr std::array<glm::vec2, 5> kTapSpots{
    {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};

GameObject* object_with(const Scene& scene, const char* type_name) {
  const TypeInfo* type = Registry::instance().find(type_name);
  if (type == nullptr) return nullptr;
  GameObject* found = nullptr;
  scene.for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    for (const auto& c : o.components()) {
      if (c->alive() && c->enabled() && type->is_instance(*c)) {
        found = &o;
        return false;
      }
    }
    return true;
  });
  return found;
}

}  // namespace

TapReach::TapReach(const Scene& scene, const AdOverlay& ads, const Rect& window)
    : scene_(scene), ads_(ads), window_(window), order_(UiRaycaster::draw_order(scene)) {}

std::optional<glm::vec2> TapReach::spot(GameObject& control) const {
  const auto* rect = control.get_component<RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const Rect r = rect->canvas_rect();
  const glm::mat3 to_canvas = UiGeometry::to_canvas(control);
  for (const glm::vec2 at_rect : kTapSpots) {
    const glm::vec2 at = glm::vec2(
        to_canvas * glm::vec3(r.x + at_rect.x * r.width, r.y + at_rect.y * r.height, 1.0f));
    if (ads_.covers(at, window_)) continue;
    // The topmost object may be a child of the control, such as the label on a button, so the walk
    // climbs the parents. Reaching the root without meeting the control means that something else
    // covers this spot, and the next one is tried.
    for (GameObject* hit = UiRaycaster::topmost(order_, at); hit != nullptr; hit = hit->parent()) {
      if (hit == &control) return at;
    }
  }
  return std::nullopt;
}

GameObject* TapReach::reachable(const char* type_name) const {
  GameObject* control = object_with(scene_, type_name);
  if (control == nullptr) return nullptr;
  return spot(*control) ? control : nullptr;
}

}  // namespace engine::desktop
