#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The timed parking menu's way back to the game's main menu (build index 1).
class BackToMainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loading;

  static constexpr int kMainMenuScene = 1;

  static void describe(engine::Schema<BackToMainMenu>& s);

  void OnMainMenu();
};
