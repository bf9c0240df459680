#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

/// A lamp on a control that tells whether what the control switches is on: the image on its own
/// object takes `onColor` while `watch` is active in the scene (blinking every `blinkSeconds`
/// when that is above 0, as indicators do) and `offColor` otherwise.
class ActiveLamp : public Behaviour {
 public:
  Ref<GameObject> watch;
  Color onColor{1.0f, 0.85f, 0.2f, 1.0f};
  Color offColor{0.15f, 0.15f, 0.2f, 0.6f};
  float blinkSeconds = 0.0f;

  template <typename S>
  static void describe(S& s) {
    s.field("watch", &ActiveLamp::watch)
        .field("onColor", &ActiveLamp::onColor)
        .field("offColor", &ActiveLamp::offColor)
        .field("blinkSeconds", &ActiveLamp::blinkSeconds);
  }

  void Update() override;

  /// True while the lamp shows lit at `seconds` of real time.
  bool lit(double seconds) const;
};

}  // namespace engine
