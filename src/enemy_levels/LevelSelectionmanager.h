#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The level buttons' action: remember the level and open "Scene 01" behind the loading panel.
class LevelSelectionmanager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> LoadingPanel;

  static void describe(engine::Schema<LevelSelectionmanager>& s);

  void SetSelectedLevel(int LevelNo);
};
