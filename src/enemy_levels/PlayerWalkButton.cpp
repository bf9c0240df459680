#include "enemy_levels/PlayerWalkButton.h"

#include <algorithm>

ENGINE_REGISTER(PlayerWalkButton);

void PlayerWalkButton::describe(engine::Schema<PlayerWalkButton>& s) {
  s.field("walker", &PlayerWalkButton::walker)
      .field("walk", &PlayerWalkButton::walk)
      .field("turn", &PlayerWalkButton::turn);
}

// The directions are taken as they were at the press, so a release always undoes exactly what
// the press added, even if the scene changed the fields in between.
void PlayerWalkButton::OnPointerDown(engine::PointerEvent&) {
  if (held_ || !walker) return;
  held_ = walker;
  held_walk_ = std::clamp(walk, -1, 1);
  held_turn_ = std::clamp(turn, -1, 1);
  held_->hold(held_walk_, held_turn_);
}

void PlayerWalkButton::OnPointerUp(engine::PointerEvent&) {
  let_go();
}

void PlayerWalkButton::OnDisable() {
  let_go();
}

void PlayerWalkButton::let_go() {
  if (held_) held_->release(held_walk_, held_turn_);
  held_.reset();
}
