#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Shows the next of a win panel's notes each time the panel opens, across runs of the game.
class WinnerNotisfication : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> WinnerNote;

  static void describe(engine::Schema<WinnerNotisfication>& s);

  void OnEnable() override;
};
