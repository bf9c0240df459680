/*
 * Places a UI element on the canvas by combining its own turn and scale with those of its UI
 * ancestors. Hit tests run the other way: the canvas point is mapped back into the element's plain
 * rectangle, so a turned element needs no special case.
 */
#include "platform/ui/UiGeometry.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The element's own turn and scale about its pivot, in canvas pixels.
glm::mat3 local_map(const GameObject& object, const RectTransform& rt) {
  const Transform& t = object.transform();
  const glm::vec3 scale = t.local_scale();
  const float degrees = Transform::quat_to_euler(t.local_rotation()).z;
  // An untouched element gets the exact identity, free of the rounding that the pivot arithmetic
  // would add; a full turn of 360 degrees counts as none.
  if (scale.x == 1.0f && scale.y == 1.0f && (degrees == 0.0f || degrees == 360.0f)) {
    return glm::mat3(1.0f);
  }
  const Rect r = rt.canvas_rect();
  const glm::vec2 pivot = glm::vec2{r.x, r.y} + rt.current_pivot() * glm::vec2{r.width, r.height};
  const float a = glm::radians(degrees);
  glm::mat3 turn_and_scale(1.0f);
  turn_and_scale[0] = glm::vec3(std::cos(a) * scale.x, std::sin(a) * scale.x, 0.0f);
  turn_and_scale[1] = glm::vec3(-std::sin(a) * scale.y, std::cos(a) * scale.y, 0.0f);
  // Applied right to left: the pivot moves to the origin, the element is scaled and turned there,
  // and the pivot moves back.
  return translation(pivot) * turn_and_scale * translation(-pivot);
}

}  // namespace

glm::mat3 UiGeometry::to_canvas(const GameObject& object) {
  glm::mat3 m(1.0f);
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const auto* rt = o->get_component<RectTransform>();
    if (rt == nullptr) break;
    // The child's map acts first and each parent's on its result, so the order of the factors
    // matters.
    m = local_map(*o, *rt) * m;
  }
  return m;
}

bool UiGeometry::contains(const GameObject& object, glm::vec2 canvas_point) {
  const auto* rt = object.get_component<RectTransform>();
  if (rt == nullptr) return false;
  const glm::mat3 m = to_canvas(object);
  const float det = glm::determinant(m);
  // A flattened element has no usable inverse. A scale of 0.0005 on both axes gives about 2.5e-7
  // and is refused; 0.01 gives 1e-4 and passes.
  if (!std::isfinite(det) || std::abs(det) < 1e-6f) return false;
  const glm::vec3 local = glm::inverse(m) * glm::vec3(canvas_point, 1.0f);
  return rt->canvas_rect().contains({local.x, local.y});
}

}  // namespace engine
