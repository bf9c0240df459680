#include "enemy_levels/OnScreenMsgController.h"

#include <climits>

#include "enemy_levels/GameManager.h"
#include "enemy_levels/LevelLookup.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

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

// Every report opens the panel again three seconds later: a player killed while several enemies
// keep checking gets the loss panel as long as the reports go on.
void OnScreenMsgController::Update_Player_status(std::string Status) {
  if (ScreenMessage) ScreenMessage->text = std::move(Status);
  start_sequence(WaitAndDisplayMessage());
}

void OnScreenMsgController::Open_selection_Panel(bool Win_Game) {
  show(After_Game_Panel, true);
  if (Win_Game) {
    const int level = enemy_levels::stored_current_level();
    // A stored level at the top of the int range has no next level to open.
    if (level < INT_MAX) engine::prefs().set_int(progress::level_unlocked_key(level + 1), 1);
    show(Win_Game_Panel, true);
    show(Loose_Game_Panel, false);
  } else {
    show(Loose_Game_Panel, true);
    show(Win_Game_Panel, false);
  }
}

engine::Sequence OnScreenMsgController::WaitAndDisplayMessage() {
  co_await engine::wait_seconds(kResultDelay);
  Open_selection_Panel(GameManager::Win_Game_Status);
}
