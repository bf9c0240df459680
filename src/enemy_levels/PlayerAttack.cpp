/*
 * Resolves one strike at a time: attack() asks target_in_front() for a single victim and damages
 * that character alone. The search walks the active scene's EnemyAiController objects and filters
 * them by life, ground distance and facing. Nothing is remembered between strikes, so enemies that
 * spawn, move or die are seen at the next one.
 */
#include "enemy_levels/PlayerAttack.h"

#include <cmath>

#include "enemy_levels/EnemyAiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

ENGINE_REGISTER(PlayerAttack);

namespace {

// "In front": within 60 degrees either side of the way the player faces.
const float kFrontCosine = std::cos(glm::radians(60.0f));

glm::vec3 flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

// The dot product is divided by both lengths, so neither vector has to be normalised. A point 3 to
// the side and 4 ahead gives 4 / 5 = 0.8, above the limit of 0.5, and counts as in front. The two
// length checks keep the division from hitting zero.
bool in_front(const engine::Transform& self, const glm::vec3& point) {
  const glm::vec3 to = flat(point - self.position());
  const glm::vec3 facing = flat(self.forward());
  const float to_length = glm::length(to);
  const float facing_length = glm::length(facing);
  if (to_length < 1e-4f) return true;  // standing on top of it
  if (facing_length < 1e-4f) return false;
  return glm::dot(to, facing) / (to_length * facing_length) >= kFrontCosine;
}

}  // namespace

void PlayerAttack::describe(engine::Schema<PlayerAttack>& s) {
  s.field("player", &PlayerAttack::player)
      .field("damage", &PlayerAttack::damage)
      .field("reach", &PlayerAttack::reach)
      .method("attack", &PlayerAttack::attack);
}

void PlayerAttack::attack() {
  engine::Character* self = player.get();
  if (self == nullptr || self->is_dead()) return;
  if (engine::Character* enemy = target_in_front(*self)) enemy->take_damage(damage);
}

engine::Character* PlayerAttack::target_in_front(const engine::Character& self) const {
  engine::Character* nearest = nullptr;
  float nearest_distance = 0.0f;
  const auto enemies =
      engine::SceneManager::active_scene().find_objects_of_type<EnemyAiController>();
  for (EnemyAiController* enemy : enemies) {
    engine::Character* body = enemy->character();
    if (body == nullptr || body == &self || body->is_dead()) continue;
    const glm::vec3 at = body->transform().position();
    const float distance = self.ground_distance(at);
    // Written as a negated "within reach" so that a NaN distance is rejected too.
    if (!(distance <= reach) || !in_front(self.transform(), at)) continue;
    // The strict comparison keeps the first enemy found when two are equally near.
    if (nearest == nullptr || distance < nearest_distance) {
      nearest = body;
      nearest_distance = distance;
    }
  }
  return nearest;
}
