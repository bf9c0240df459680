#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Image;
class Text;
class VehicleController;

/// The dashboard's speed: a readout in km/h, a dial filled by the speed, and the controls that
/// only make sense near a standstill (the reverse pedal), shown while the car is that slow.
class Speedometer : public Behaviour {
 public:
  Ref<VehicleController> vehicle;         ///< the car shown; the scene's first one when empty
  Ref<Text> readout;                      ///< shows the speed as a whole number
  Ref<Image> dial;                        ///< filled from 0 to maxShown
  float maxShown = 120.0f;                ///< km/h of a full dial
  std::vector<Ref<GameObject>> slowOnly;  ///< shown below slowSpeed forwards and while reversing
  float slowSpeed = 6.0f;                 ///< km/h

  template <typename S>
  static void describe(S& s) {
    s.field("vehicle", &Speedometer::vehicle)
        .field("readout", &Speedometer::readout)
        .field("dial", &Speedometer::dial)
        .field("maxShown", &Speedometer::maxShown)
        .field("slowOnly", &Speedometer::slowOnly)
        .field("slowSpeed", &Speedometer::slowSpeed);
  }

  void Update() override;
};

}  // namespace engine
