#include "progress/CareerUnlock.h"

#include <limits>

#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

namespace progress {

int raise_career_unlock(engine::Prefs& prefs, int finished_level) {
  const int stored = prefs.get_int(kUnlockLevels);
  // A record already at the top of the range stays there instead of wrapping round.
  if (finished_level < stored || stored == std::numeric_limits<int>::max()) return stored;
  prefs.set_int(kUnlockLevels, stored + 1);
  return stored + 1;
}

}  // namespace progress
