#pragma once

namespace engine {
class Prefs;
}

// The coin balance ("TotalCoins"), changed by read, change, write with nothing cached.
namespace progress {

/// The stored balance (0 when absent).
int balance(const engine::Prefs& prefs);

/// Adds `amount` (negative to take) and returns the new balance. The sum is kept within the
/// 32-bit range, so that repeated rewards can never wrap a large balance round to a debt.
int change_balance(engine::Prefs& prefs, int amount);

/// Takes `price` when the balance is at least the price and returns true; otherwise writes
/// nothing and returns false.
bool try_spend(engine::Prefs& prefs, int price);

}  // namespace progress
