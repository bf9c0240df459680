#pragma once

#include "enemy_levels/EnemiesControl.h"
#include "enemy_levels/OnScreenMsgController.h"
#include "platform/character/AiCharacterController.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

/// An enemy of the enemy-clearing levels: the platform's chasing AI, which in addition reports
/// its own death to its level's counter once, and the player's death to the level's messages.
class EnemyAiController : public engine::AiCharacterController {
 public:
  engine::Ref<engine::AudioSource> Audio;
  engine::Ref<engine::AudioClip> Clip;

 private:
  engine::Ref<EnemiesControl> Enme;
  engine::Ref<OnScreenMsgController> Screen_Message_controller;
  bool DecrementedBefore = false;

 public:
  static void describe(engine::Schema<EnemyAiController>& s);

  void Start() override;

 protected:
  void choose_target() override;
  bool is_target_alive() override;

 private:
  void report_own_death();
  bool report_if_player_dead();
};
