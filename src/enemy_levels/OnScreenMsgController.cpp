/*
 * Shows the level's enemy count and turns the first status report into a result panel. Counter
 * updates write straight to a text, while a status report latches the outcome and starts a timed
 * sequence that opens the panel. The caller must set GameManager's win flag before reporting, as
 * the report's text plays no part in choosing the panel.
 */
#include "enemy_levels/OnScreenMsgController.h"

#include "enemy_levels/GameManager.h"
#include "platform/core/Engine.h"

ENGINE_REGISTER(OnScreenMsgController);

namespace {

constexpr const char* kEnemiesLeft = "Enemies left : ";
constexpr float kResultDelay = 3.0f;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

}  // namespace

void OnScreenMsgController::describe(engine::Schema<OnScreenMsgController>& s) {
  s.field("EnemiesCount", &OnScreenMsgController::EnemiesCount)
      .field("ScreenMessage", &OnScreenMsgController::ScreenMessage)
      .field("After_Game_Panel", &OnScreenMsgController::After_Game_Panel)
      .field("Win_Game_Panel", &OnScreenMsgController::Win_Game_Panel)
      .field("Loose_Game_Panel", &OnScreenMsgController::Loose_Game_Panel)
      .method("Update_Enemy_Record", &OnScreenMsgController::Update_Enemy_Record)
      .method("Update_Player_status", &OnScreenMsgController::Update_Player_status)
      .sequence("WaitAndDisplayMessage", &OnScreenMsgController::WaitAndDisplayMessage);
}

void OnScreenMsgController::Update_Enemy_Record(int Enemy_Counts) {
  if (EnemiesCount) EnemiesCount->text = kEnemiesLeft + std::to_string(Enemy_Counts);
}

// The first report decides the level, win or loss, and its panel: every enemy that finds the
// player dead reports on each of its checks, and none of those may start a result of its own.
void OnScreenMsgController::Update_Player_status(std::string Status) {
  if (reported_) return;
  reported_ = true;
  // Copied now because the shared flag can still change during the three-second wait: an enemy
  // that finds the player dead sets it to false on its checks, even after a win was reported.
  won_ = GameManager::Win_Game_Status;
  if (ScreenMessage) ScreenMessage->text = std::move(Status);
  start_sequence(WaitAndDisplayMessage());
}

void OnScreenMsgController::Open_selection_Panel(bool Win_Game) {
  show(After_Game_Panel, true);
  if (Win_Game) {
    show(Win_Game_Panel, true);
    show(Loose_Game_Panel, false);
  } else {
    show(Loose_Game_Panel, true);
    show(Win_Game_Panel, false);
  }
}

engine::Sequence OnScreenMsgController::WaitAndDisplayMessage() {
  co_await engine::wait_seconds(kResultDelay);
  Open_selection_Panel(won_);
}
