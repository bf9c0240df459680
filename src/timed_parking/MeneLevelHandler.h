#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The level buttons of the timed parking menu: stores the chosen level and opens "GamePlay".
class MeneLevelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loading;

  static void describe(engine::Schema<MeneLevelHandler>& s);

  void Levels(int level);

  engine::Sequence Loading();
};
