#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/media/Texture.h"

/// The locked and unlocked looks of a menu level button: an Image and a Button on the object, and
/// four children used by index (0 and 1 recoloured texts, 2 the status text, 3 the lock mark). A
/// button built with fewer parts gets the parts it has.
class LevelButtonLook {
 public:
  /// "Locked" in white, grey texts, not pressable, the locked picture, lock mark shown.
  static void lock(engine::GameObject& button, const engine::Ref<engine::Sprite>& picture);
  /// "Unlocked" in black, green texts, the unlocked picture, lock mark hidden, pressable.
  static void unlock(engine::GameObject& button, const engine::Ref<engine::Sprite>& picture);
  /// Every button locked, then buttons 0 to `record` unlocked (none for a negative record, all of
  /// them for a record at or past the last index).
  static void apply(const std::vector<engine::Ref<engine::GameObject>>& buttons, int record,
                    const engine::Ref<engine::Sprite>& locked,
                    const engine::Ref<engine::Sprite>& unlocked);
};
