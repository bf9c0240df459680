#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VehicleController;

/// An on-screen control that acts on a car while a pointer holds it down (a pedal, a steering
/// button). It lets go when released and when it goes away while held, so that no car is left
/// driving by itself.
class HeldControl : public Behaviour {
 public:
  Ref<VehicleController> vehicle;  ///< the car it drives; the scene's first one when empty

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDisable() override;

  /// True while the control is held.
  bool held() const { return static_cast<bool>(pressed_); }

 protected:
  /// Holds this control down on `car` (true) or lets it go.
  virtual void hold(VehicleController& car, bool down) = 0;

 private:
  // The car the press went to: a release reaches it even if `vehicle` changed meanwhile.
  Ref<VehicleController> pressed_;
};

}  // namespace engine
