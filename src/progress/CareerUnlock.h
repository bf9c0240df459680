#pragma once

namespace engine {
class Prefs;
}

namespace progress {

/// Records that career level `finished_level` was completed: when it is at least the stored
/// "unlock_levels", the record becomes the stored value + 1 (so finishing level 9 with 9 stored
/// writes 10); replaying an earlier level changes nothing. Returns the record afterwards.
int raise_career_unlock(engine::Prefs& prefs, int finished_level);

}  // namespace progress
