#include "enemy_levels/EnemyAiController.h"

#include "enemy_levels/GameManager.h"
#include "enemy_levels/LevelLookup.h"
#include "platform/character/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

ENGINE_REGISTER(EnemyAiController);

namespace {
constexpr const char* kLossMessage = "You Loose !";
// A dead enemy lies down where it fell, so that the player sees who is left.
constexpr glm::vec3 kFallen{-90.0f, 0.0f, 0.0f};
}  // namespace

void EnemyAiController::describe(engine::Schema<EnemyAiController>& s) {
  engine::AiCharacterController::describe(s);
  s.inherits<engine::AiCharacterController>()
      .field("Audio", &EnemyAiController::Audio)
      .field("Clip", &EnemyAiController::Clip)
      .field("Enme", &EnemyAiController::Enme)
      .field("Screen_Message_controller", &EnemyAiController::Screen_Message_controller)
      .field("DecrementedBefore", &EnemyAiController::DecrementedBefore);
}

void EnemyAiController::Start() {
  if (Audio) Audio->clip = Clip;
  engine::GameObject* root = enemy_levels::find_level_root(enemy_levels::stored_current_level());
  Enme = root ? root->get_component<EnemiesControl>() : nullptr;
  engine::GameObject* messages = enemy_levels::find_screen_message_object();
  Screen_Message_controller = messages ? messages->get_component<OnScreenMsgController>() : nullptr;
}

void EnemyAiController::choose_target() {
  report_own_death();
  engine::AiCharacterController::choose_target();
}

bool EnemyAiController::is_target_alive() {
  if (report_if_player_dead()) return false;
  return engine::AiCharacterController::is_target_alive();
}

void EnemyAiController::report_own_death() {
  const engine::Character* self = character();
  if (self == nullptr || !self->is_dead() || DecrementedBefore) return;
  if (Audio) Audio->play();
  if (Enme) Enme->DecrementEnemie();
  DecrementedBefore = true;
  transform().rotate(kFallen);
}

// Every enemy that finds the player dead reports it again on each check; only the first report
// opens the result panel. The loss is marked before the report, which settles the panel's content.
bool EnemyAiController::report_if_player_dead() {
  engine::GameObject* victim = target.get();
  const engine::Character* player = victim ? victim->get_component<engine::Character>() : nullptr;
  if (player == nullptr || !player->is_dead()) return false;
  GameManager::Win_Game_Status = false;
  if (Screen_Message_controller) Screen_Message_controller->Update_Player_status(kLossMessage);
  return true;
}
