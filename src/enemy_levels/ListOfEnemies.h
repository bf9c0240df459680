#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The enemies of one level layout; their number is what the player has to clear.
class ListOfEnemies : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> List_of_enemies;

  static void describe(engine::Schema<ListOfEnemies>& s);
};
