/*
 * Turns a 0-based unlock record into a number of buttons.
 */
#include "progress/UnlockRange.h"

#include <algorithm>
#include <cstdint>

namespace progress {

int unlocked_count(int record, int button_count) {
  if (record < 0 || button_count <= 0) return 0;
  // Record 2 with 10 buttons gives 3; record 12 gives 10.
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{record} + 1, button_count));
}

}  // namespace progress
