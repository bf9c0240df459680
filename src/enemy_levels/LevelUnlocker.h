#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

/// Makes each level button pressable by its level's unlock flag when the menu opens.
class LevelUnlocker : public engine::Behaviour {
 public:
  /// Entry j is the button of level j + 1.
  std::vector<engine::Ref<engine::Button>> List_of_LevelButtons;

  static void describe(engine::Schema<LevelUnlocker>& s);

  void Start() override;

  void lock_All_levels();

 private:
  static void open_first_level();
};
