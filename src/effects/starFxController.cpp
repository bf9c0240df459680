#include "effects/starFxController.h"

#include "effects/ObjectList.h"
#include "platform/app/Keyboard.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(starFxController);

namespace {

// Reset hides this many stars whatever `ea` is: a panel shows at most three.
constexpr int kResetStars = 3;

}  // namespace

void starFxController::describe(engine::Schema<starFxController>& s) {
  s.field("starFX", &starFxController::starFX)
      .field("ea", &starFxController::ea)
      .field("currentEa", &starFxController::currentEa)
      .field("delay", &starFxController::delay)
      .field("currentDelay", &starFxController::currentDelay)
      .field("isEnd", &starFxController::isEnd)
      .method("Reset", &starFxController::Reset);
}

void starFxController::Awake() {
  effects::hide_all(starFX);
}

void starFxController::Update() {
  if (!isEnd) reveal_step();
  if (engine::Keyboard::key_down(engine::Key::DownArrow)) Reset();
}

void starFxController::reveal_step() {
  currentDelay -= engine::Time::delta_time();
  if (currentDelay > 0.0f) return;
  // At or past the count ends the reveal, so a negative `ea` cannot count on for ever.
  if (currentEa >= ea) {
    isEnd = true;
    currentEa = 0;
    currentDelay = delay;
    return;
  }
  currentDelay = delay;
  effects::set_entry_shown(starFX, currentEa, true);
  ++currentEa;
}

void starFxController::Reset() {
  for (int i = 0; i < kResetStars; ++i) effects::set_entry_shown(starFX, i, false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}
