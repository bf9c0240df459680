/*
 * Each enable schedules a call, by its registered name, that deactivates the object after `delay`
 * seconds.
 */
#include "effects/EnableFalseAfterDelay.h"

#include "platform/core/GameObject.h"

ENGINE_REGISTER(EnableFalseAfterDelay);

void EnableFalseAfterDelay::describe(engine::Schema<EnableFalseAfterDelay>& s) {
  s.field("delay", &EnableFalseAfterDelay::delay)
      .method("EnableFalse", &EnableFalseAfterDelay::EnableFalse);
}

void EnableFalseAfterDelay::OnEnable() {
  // The string has to match the method name given in describe().
  invoke("EnableFalse", delay);
}

void EnableFalseAfterDelay::EnableFalse() {
  game_object().set_active(false);
}
