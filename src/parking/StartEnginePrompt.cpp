/*
 * Polls the camera on every update and activates the button only when the camera changes from off
 * to on, so a button hidden later stays hidden while the camera remains on. A missing camera
 * counts as off.
 */
#include "parking/StartEnginePrompt.h"

#include "platform/core/GameObject.h"

ENGINE_REGISTER(StartEnginePrompt);

void StartEnginePrompt::describe(engine::Schema<StartEnginePrompt>& s) {
  s.field("vehicleCamera", &StartEnginePrompt::vehicleCamera)
      .field("startEngineButton", &StartEnginePrompt::startEngineButton);
}

void StartEnginePrompt::Update() {
  const bool on = vehicleCamera && vehicleCamera->enabled();
  if (on && !camera_was_on_ && startEngineButton) startEngineButton->set_active(true);
  camera_was_on_ = on;
}
