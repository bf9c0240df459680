#include "enemy_levels/PlayerWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/character/Character.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleInput.h"

ENGINE_REGISTER(PlayerWalk);

namespace {
// A point this far ahead keeps the character walking for the whole frame.
constexpr float kLookAhead = 10.0f;

float unit(float v) {
  return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

void PlayerWalk::describe(engine::Schema<PlayerWalk>& s) {
  s.field("turnSpeed", &PlayerWalk::turnSpeed);
}

// The desktop puts its driving keys into the vehicle input; on foot they walk and turn.
void PlayerWalk::Update() {
  engine::Character* body = get_component<engine::Character>();
  if (body == nullptr || body->is_dead()) return;
  const float turn = unit(static_cast<float>(held_turn_) + engine::VehicleInput::steer);
  const float walk = unit(static_cast<float>(held_walk_) + engine::VehicleInput::throttle);
  const float speed = std::isfinite(turnSpeed) ? turnSpeed : 0.0f;
  if (turn != 0.0f) transform().rotate({0.0f, turn * speed * engine::Time::delta_time(), 0.0f});
  if (walk > 0.0f) {
    body->move_towards(transform().position() + transform().forward() * kLookAhead, 0.0f);
  }
}

void PlayerWalk::hold(int walk, int turn) {
  held_walk_ += walk;
  held_turn_ += turn;
}

void PlayerWalk::release(int walk, int turn) {
  held_walk_ -= walk;
  held_turn_ -= turn;
}
