/*
 * Decides once per update what a computer-driven character does. Update refreshes the target, then
 * tries attack, chase and patrol in that order, and the first that applies sets the state.
 * Distances, turning and walking are left to the Character on the same object; without one the
 * state is Idle, and with a dead one Dead.
 */
#include "platform/character/AiCharacterController.h"

#include <cmath>

#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

ENGINE_REGISTER(AiCharacterController);

namespace {

constexpr float kReached = 0.2f;  // metres: a patrol point this close counts as reached

float finite_or(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

Character* AiCharacterController::character() const {
  return get_component<Character>();
}

void AiCharacterController::choose_target() {
  // An active target is kept even when its character is dead; Update then falls through to patrol.
  // If the tag search finds nothing, the old reference stays.
  if (GameObject* t = target.get(); t != nullptr && t->active_in_hierarchy()) return;
  if (targetTag.empty()) return;
  if (GameObject* found = Engine::current().active_scene().find_with_tag(targetTag))
    target.reset(found);
}

bool AiCharacterController::is_target_alive() {
  GameObject* t = target.get();
  if (t == nullptr || !t->active_in_hierarchy()) return false;
  const Character* c = t->get_component<Character>();
  // A target without a Character cannot die, so it counts as alive.
  return c == nullptr || !c->is_dead();
}

void AiCharacterController::Update() {
  choose_target();
  Character* self = character();
  if (self == nullptr || self->is_dead()) {
    state_ = self == nullptr ? State::Idle : State::Dead;
    return;
  }
  GameObject* victim = target.get();
  if (victim != nullptr && is_target_alive()) {
    const glm::vec3 at = victim->transform().position();
    const float reach = std::max(finite_or(attackRange, 0.0f), 0.0f);
    const float distance = self->ground_distance(at);
    if (distance <= reach) {
      attack(*self, *victim);
      return;
    }
    if (distance <= finite_or(chaseRange, 0.0f)) {
      // Stop a little inside the reach, so that the next frame can strike.
      self->move_towards(at, reach * 0.9f);
      state_ = State::Chase;
      return;
    }
  }
  patrol(*self);
}

void AiCharacterController::attack(Character& self, GameObject& victim) {
  self.face(victim.transform().position());
  if (auto* c = victim.get_component<Character>()) {
    // Damage is scaled by frame time: 10 per second over a 0.02 second frame takes 0.2 health.
    c->take_damage(std::max(finite_or(damagePerSecond, 0.0f), 0.0f) * Time::delta_time());
  }
  state_ = State::Attack;
}

void AiCharacterController::patrol(Character& self) {
  if (patrolPoints.empty()) {
    state_ = State::Idle;
    return;
  }
  // The list is public and may have shrunk since the last update, so the index is wrapped before
  // use.
  patrol_index_ %= patrolPoints.size();
  GameObject* point = patrolPoints[patrol_index_].get();
  // An empty point is skipped, at the cost of one update without walking.
  if (point == nullptr || self.move_towards(point->transform().position(), kReached)) {
    patrol_index_ = (patrol_index_ + 1) % patrolPoints.size();
  }
  state_ = State::Patrol;
}

}  // namespace engine
