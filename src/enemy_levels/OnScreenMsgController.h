#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

/// The level's texts and result panel: the enemy counter, the status line, and the panel that
/// opens three seconds after the first status report with the win or the loss content.
class OnScreenMsgController : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> EnemiesCount;
  engine::Ref<engine::Text> ScreenMessage;
  engine::Ref<engine::GameObject> After_Game_Panel;
  engine::Ref<engine::GameObject> Win_Game_Panel;
  engine::Ref<engine::GameObject> Loose_Game_Panel;

  static void describe(engine::Schema<OnScreenMsgController>& s);

  void Update_Enemy_Record(int Enemy_Counts);
  void Update_Player_status(std::string Status);

 private:
  void Open_selection_Panel(bool Win_Game);
  engine::Sequence WaitAndDisplayMessage();

  bool reported_ = false;
  bool won_ = false;
};
