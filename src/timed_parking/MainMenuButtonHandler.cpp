/*
 * Moves the menu camera towards a target spot and removes the locks of open levels. Start picks
 * the opening spot from the static flag that GameHandler sets before it loads "Garage"; after
 * that, menu buttons only swap the target and Update does the moving.
 */
#include "timed_parking/MainMenuButtonHandler.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(MainMenuButtonHandler);

bool MainMenuButtonHandler::LevelSelectionPanel = false;

void MainMenuButtonHandler::describe(engine::Schema<MainMenuButtonHandler>& s) {
  s.field("currentPos", &MainMenuButtonHandler::currentPos)
      .field("LevelPostion", &MainMenuButtonHandler::LevelPostion)
      .field("cameraSpeed", &MainMenuButtonHandler::cameraSpeed)
      .field("images", &MainMenuButtonHandler::images)
      .method("MenuButtonHandler", &MainMenuButtonHandler::MenuButtonHandler)
      .method("QuitBtn", &MainMenuButtonHandler::QuitBtn)
      .static_field("LevelSelectionPanel", &MainMenuButtonHandler::LevelSelectionPanel);
}

void MainMenuButtonHandler::Start() {
  // When the flag is false, the camera heads for the spot the scene set.
  if (LevelSelectionPanel) currentPos.reset(LevelPostion.get());
  remove_unlocked_locks();
}

void MainMenuButtonHandler::remove_unlocked_locks() {
  // The list bounds the loop too: the store may hold any number.
  for (std::size_t i = 0; i < images.size(); ++i) {
    // The signed cast matters for a negative stored number: compared as unsigned it would be huge
    // and every lock would go. With 3 stored, locks 0 to 2 are removed.
    if (static_cast<long long>(i) >= engine::prefs().get_int(progress::kLevelUnlocked)) break;
    if (images[i]) engine::destroy(*images[i]);
  }
}

void MainMenuButtonHandler::Update() {
  if (!currentPos) return;
  // A share above 1 would overshoot the spot. At 0.1, a gap of 10 shrinks to 9, then 8.1.
  const float t = std::clamp(cameraSpeed, 0.0f, 1.0f);
  engine::Transform& camera = transform();
  camera.set_position(glm::mix(camera.position(), currentPos->position(), t));
  camera.set_rotation(glm::slerp(camera.rotation(), currentPos->rotation(), t));
}

// A null object clears the target, and Update then leaves the camera where it is.
void MainMenuButtonHandler::MenuButtonHandler(engine::GameObject* pos) {
  currentPos.reset(pos != nullptr ? &pos->transform() : nullptr);
}

void MainMenuButtonHandler::QuitBtn() {
  engine::Application::quit();
}
