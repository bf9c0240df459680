#include "platform/vehicle/Speedometer.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

ENGINE_REGISTER(Speedometer);

void Speedometer::Update() {
  const VehicleController* car = target_vehicle(vehicle);
  const float raw = car != nullptr ? car->speed_kmh() : 0.0f;
  const float forward = std::isfinite(raw) ? raw : 0.0f;
  const float kmh = std::abs(forward);
  if (readout) readout->text = std::to_string(static_cast<int>(std::lround(std::min(kmh, 999.0f))));
  if (dial && maxShown > 0) dial->set_fill_amount(kmh / maxShown);
  // Signed: a reverse pedal that hid once the car backed out fast enough would let go mid-reverse.
  const bool slow = forward < slowSpeed;
  for (const Ref<GameObject>& control : slowOnly) {
    if (control && control->active_self() != slow) control->set_active(slow);
  }
}

}  // namespace engine
