#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Switches the menu between its main panel and its level panel.
class MainSelectionMenuePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> LevelPanel;
  engine::Ref<engine::GameObject> MainMenuePanel;

  static void describe(engine::Schema<MainSelectionMenuePanel>& s);

  /// Applies the panel that `GameManager::In_Level_Panel_Selection` asks for; also a button action.
  void Start() override;

  void PlayGame();
  void Got_Main_Menue();
  void Options();
  void ExitGame();
};
