/*
 * Turns the pointer's horizontal position over the wheel into a steer value from -1 to 1, kept in
 * `value_`. Pointer down and drag set it, `Update` shrinks it to zero after release, and `apply`
 * sends each new value to the car and turns the image to match.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(SteeringWheel);

float SteeringWheel::steer_at(const PointerEvent& event) const {
  const auto* rect = get_component<RectTransform>();
  if (rect == nullptr) return 0.0f;
  const Rect r = rect->canvas_rect();
  const float half = r.width * 0.5f;
  if (!(half > 0.0f)) return 0.0f;
  // With the rect at x 100 and 200 wide, a pointer at 250 gives (250 - 200) / 100 = 0.5.
  const float steer = (event.position.x - (r.x + half)) / half;
  return std::isfinite(steer) ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::OnPointerDown(PointerEvent& event) {
  held_ = true;
  pointer_ = event.pointer_id;
  value_ = steer_at(event);
  apply();
}

void SteeringWheel::drag(const PointerEvent& event) {
  if (!held_ || event.pointer_id != pointer_) return;
  value_ = steer_at(event);
  apply();
}

void SteeringWheel::OnPointerUp(PointerEvent&) {
  held_ = false;
}

void SteeringWheel::OnDisable() {
  held_ = false;
  value_ = 0.0f;
  // The car keeps the last steer it was given, so the zero has to be sent.
  apply();
}

void SteeringWheel::Update() {
  if (held_ || value_ == 0.0f) return;
  const float travel = std::max(returnSpeed, 0.0f) * Time::unscaled_delta_time();
  value_ = value_ > 0.0f ? std::max(0.0f, value_ - travel) : std::min(0.0f, value_ + travel);
  apply();
}

void SteeringWheel::apply() {
  if (VehicleController* v = target_vehicle(vehicle)) v->set_wheel_steer(value_);
  // The wheel image turns clockwise (about -z, seen from the front) when steering right.
  const float degrees = std::isfinite(maxRotation) ? -value_ * maxRotation : 0.0f;
  transform().set_local_rotation(Transform::euler_to_quat({0.0f, 0.0f, degrees}));
}

}  // namespace engine
