#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The result panel's buttons: back to the menu on a chosen panel, or the same level again.
class GameWinLooseManager : public engine::Behaviour {
 public:
  static void describe(engine::Schema<GameWinLooseManager>& s);

  void Set_Panel_Selection_state(int State);
  void Restart_Level();
};
