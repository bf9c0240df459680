#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class CarCollider;
class LevelHandler;

/// The line of the failed panel that says why the level was lost.
class FailReason : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> line;

  static void describe(engine::Schema<FailReason>& s);

  // Each frame while shown: the third hit marks its crash only after the panel is up.
  void LateUpdate() override;

  /// Why a level with this level handler and car (either may be missing) failed.
  static std::string reason(const LevelHandler* level, const CarCollider* car);
};
