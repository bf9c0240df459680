// The scenario runner's driving command.
#include "platform/vehicle/VehicleCommands.h"

#include <cmath>

#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {
namespace {

using R = CommandContext;

double unit_argument(const Command& c, std::size_t i, const char* what) {
  const double v = c.number(i);
  if (v < -1.0 || v > 1.0) throw ScriptError(std::string(what) + " must be between -1 and 1");
  return v;
}

// The first car of the scene drives with these inputs for the time given, then lets go.
void drive(R& r, const Command& c) {
  const double throttle = unit_argument(c, 0, "throttle");
  const double steer = unit_argument(c, 1, "steer");
  const double seconds = c.number(2);
  if (seconds < 0) throw ScriptError("cannot drive for a negative time");
  auto* car = dynamic_cast<VehicleController*>(&r.component_of_type("VehicleController"));
  if (car == nullptr) throw ScriptError("no VehicleController in the scene");
  Ref<VehicleController> held(car);
  car->set_script_input(static_cast<float>(throttle), static_cast<float>(steer));
  r.advance(seconds);
  if (VehicleController* still = held.get()) still->clear_script_input();
}

}  // namespace

void register_vehicle_commands(CommandTable& table) {
  table.add("drive", "drive THROTTLE STEER SECONDS (throttle < 0 brakes)", drive);
}
}  // namespace engine
