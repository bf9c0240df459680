#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The enemy-clearing menu's way out: back to the game's own main menu.
class MainMenuReturn : public engine::Behaviour {
 public:
  static void describe(engine::Schema<MainMenuReturn>& s);

  void load_main_menu();
};
