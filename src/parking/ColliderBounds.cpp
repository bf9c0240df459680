#include "parking/ColliderBounds.h"

#include <cstdint>

#include "parking/Boundsxtension.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(ColliderBounds);

namespace {
constexpr engine::SequenceHandle kClaimed{~std::uint64_t{0}};
}

void ColliderBounds::describe(engine::Schema<ColliderBounds>& s) {
  s.field("playerCollider", &ColliderBounds::playerCollider)
      .field("boundsRoutine", &ColliderBounds::boundsRoutine);
}

void ColliderBounds::Start() {
  playerCollider = get_component<engine::Collider>();
}

void ColliderBounds::OnTriggerEnter(engine::Collider& other) {
  if (boundsRoutine || !playerCollider) return;
  // The first step runs inside start_sequence and may already end the test, clearing the handle:
  // claim the test first so that a finished one is not recorded as running.
  boundsRoutine = kClaimed;
  const engine::SequenceHandle started = start_sequence(CheckForBounds(&other));
  if (boundsRoutine) boundsRoutine = started;
}

engine::Sequence ColliderBounds::CheckForBounds(engine::Ref<engine::Collider> target) {
  while (target && playerCollider &&
         !Boundsxtension::ContainBounds(target->bounds(), playerCollider->bounds())) {
    co_await engine::next_frame();
  }
  // A volume or body that went away ends the test without a report; a later entry tests anew.
  if (target && playerCollider) engine::log_error("Object in bounds");
  boundsRoutine = {};
}
