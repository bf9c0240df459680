#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The run-long state of the enemy-clearing family: which menu panel opens next and whether the
/// level being played was won. It carries no scene state of its own.
class GameManager : public engine::Behaviour {
 public:
  /// 1 opens the menu on the level panel, 0 on the main panel; other values leave the panels.
  static int In_Level_Panel_Selection;
  static bool Win_Game_Status;

  static void describe(engine::Schema<GameManager>& s);
};
