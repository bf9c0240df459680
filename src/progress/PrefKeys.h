#pragma once

#include <string>
#include <string_view>

// Every key of the preference store. Keys are case-sensitive and several near-twins are distinct
// keys on purpose ("levelUnlocked" / "LevelUnlocked" + n, "unlock_levels" / "Unlock",
// "isMainLoading" / "MainLoading"), so writers and readers take them from here rather than
// spelling them again.
namespace progress {

inline constexpr std::string_view kTotalCoins = "TotalCoins";
inline constexpr std::string_view kAdsUnlock = "ADSUNLOCK";
inline constexpr std::string_view kBgSound = "BgSound";
inline constexpr std::string_view kSoundCheck = "SoundCheck";
/// The only string key; its presence alone means consent was given.
inline constexpr std::string_view kPolicy = "Policy";
inline constexpr std::string_view kMainLoading = "MainLoading";
inline constexpr std::string_view kIsMainLoading = "isMainLoading";

/// Career (and route) level chosen in the menu, 0-based.
inline constexpr std::string_view kLevel = "Level";
/// Highest unlocked career level; can reach 10 after the last level.
inline constexpr std::string_view kUnlockLevels = "unlock_levels";
inline constexpr std::string_view kNext = "Next";
/// Last finished route level; nothing reads it.
inline constexpr std::string_view kUnlock = "Unlock";

/// Parking family: 0 parking lot (levels 0 to 9), 1 street parking (levels 10 to 19).
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kLevelP = "LevelP";
inline constexpr std::string_view kNextBtn = "NextBtn";
inline constexpr std::string_view kUnlockParkingLot = "UnlockParkingLot";
inline constexpr std::string_view kUnlockStreetParking = "UnlockStreetParking";

/// Timed parking level chosen, 1-based.
inline constexpr std::string_view kSelectedLevel = "SelectedLevel";
/// Timed parking: highest level finished (one number; not the enemy-level flags).
inline constexpr std::string_view kLevelUnlocked = "levelUnlocked";

/// Enemy-clearing level chosen, 1-based.
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";

inline constexpr std::string_view kWinNote = "WinNote";

/// Values of kMode.
inline constexpr int kModeParkingLot = 0;
inline constexpr int kModeStreetParking = 1;

/// Ownership flag of livery `index`: "PlayerCar" + index + "Purchased".
std::string livery_key(int index);

/// Enemy-clearing level flag: "LevelUnlocked" + level (distinct from kLevelUnlocked).
std::string level_unlocked_key(int level);

}  // namespace progress
