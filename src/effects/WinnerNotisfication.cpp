#include "effects/WinnerNotisfication.h"

#include "effects/ObjectList.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(WinnerNotisfication);

namespace {

// The notes go round 0 to 3; the stored index may reach 4, which means "start over".
constexpr int kLastNote = 3;

}  // namespace

void WinnerNotisfication::describe(engine::Schema<WinnerNotisfication>& s) {
  s.field("WinnerNote", &WinnerNotisfication::WinnerNote);
}

void WinnerNotisfication::OnEnable() {
  effects::hide_all(WinnerNote);
  engine::Prefs& prefs = engine::prefs();
  const int next = prefs.get_int(progress::kWinNote);
  // A negative stored index (an edited store) starts the round over like one past the end.
  if (next > kLastNote || next < 0) {
    prefs.set_int(progress::kWinNote, 1);
    effects::set_entry_shown(WinnerNote, 0, true);
    return;
  }
  effects::set_entry_shown(WinnerNote, next, true);
  prefs.set_int(progress::kWinNote, next + 1);
}
