/*
 * Builds the numbered keys: livery 3 gives "PlayerCar3Purchased", level 3 gives "LevelUnlocked3".
 */
#include "progress/PrefKeys.h"

namespace progress {

std::string livery_key(int index) {
  return "PlayerCar" + std::to_string(index) + "Purchased";
}

std::string level_unlocked_key(int level) {
  return "LevelUnlocked" + std::to_string(level);
}

}  // namespace progress
