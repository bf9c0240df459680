#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

/// The steering a player has chosen, from the vehicle controller's two switches.
enum class SteeringMode { Arrows, Wheel, Tilt };

/// Shows the on-screen controls of the steering mode in use and hides those of the others, so
/// that a screen never offers a control that does nothing: the steering buttons with both
/// switches off, the steering wheel with its switch on, a hint to tilt with tilt steering on.
class ControlModeView : public Behaviour {
 public:
  std::vector<Ref<GameObject>> arrows;  ///< shown while both switches are off
  std::vector<Ref<GameObject>> wheel;   ///< shown while the on-screen wheel steers
  std::vector<Ref<GameObject>> tilt;    ///< shown while the device's tilt steers

  template <typename S>
  static void describe(S& s) {
    s.field("arrows", &ControlModeView::arrows)
        .field("wheel", &ControlModeView::wheel)
        .field("tilt", &ControlModeView::tilt);
  }

  void Update() override;

  /// The mode the switches choose now; tilt wins when both are on, as the controller does.
  static SteeringMode mode();
};

}  // namespace engine
