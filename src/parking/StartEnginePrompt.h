#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/media/Camera.h"

/// Brings the engine start button of the driving screen back whenever the vehicle camera comes
/// on: the intro hides the button while it flies and hands over to that camera when it ends.
class StartEnginePrompt : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> vehicleCamera;
  engine::Ref<engine::GameObject> startEngineButton;

  static void describe(engine::Schema<StartEnginePrompt>& s);

  void Update() override;

 private:
  bool camera_was_on_ = false;
};
