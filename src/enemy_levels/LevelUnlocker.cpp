#include "enemy_levels/LevelUnlocker.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(LevelUnlocker);

namespace {
constexpr int kOpen = 1;
constexpr int kLocked = 0;
}  // namespace

void LevelUnlocker::describe(engine::Schema<LevelUnlocker>& s) {
  s.field("List_of_LevelButtons", &LevelUnlocker::List_of_LevelButtons)
      .method("lock_All_levels", &LevelUnlocker::lock_All_levels);
}

void LevelUnlocker::Start() {
  open_first_level();
  for (std::size_t j = 0; j < List_of_LevelButtons.size(); ++j) {
    const int flag = engine::prefs().get_int(progress::level_unlocked_key(static_cast<int>(j) + 1));
    engine::Button* button = List_of_LevelButtons[j].get();
    if (button == nullptr) continue;
    if (flag == kOpen) button->set_interactable(true);
    if (flag == kLocked) button->set_interactable(false);
  }
}

void LevelUnlocker::lock_All_levels() {}

// Wins only ever open the level after the one won, so nothing else would open the first level:
// its flag is written here, where the flags are read. A stored value other than 0 is left alone.
void LevelUnlocker::open_first_level() {
  const std::string first = progress::level_unlocked_key(1);
  if (engine::prefs().get_int(first) == kLocked) engine::prefs().set_int(first, kOpen);
}
