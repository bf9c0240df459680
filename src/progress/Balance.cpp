/*
 * Keeps the coin count in the preference store: both ways of changing it end in one clamped write.
 */
#include "progress/Balance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

namespace progress {

int balance(const engine::Prefs& prefs) {
  return prefs.get_int(kTotalCoins);
}

int change_balance(engine::Prefs& prefs, int amount) {
  // Widened before adding, since 2147483647 + 1 does not fit an int; here it is clamped back to
  // 2147483647.
  const std::int64_t sum = std::int64_t{prefs.get_int(kTotalCoins)} + amount;
  const auto kept = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
  prefs.set_int(kTotalCoins, kept);
  return kept;
}

bool try_spend(engine::Prefs& prefs, int price) {
  if (balance(prefs) < price) return false;
  change_balance(prefs, -price);
  return true;
}

}  // namespace progress
