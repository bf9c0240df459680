/*
 * Activates the stored level's start point, deactivates the others and moves the player there.
 * This runs in Awake and needs only the preferences and its own fields, not another component's
 * Start.
 */
#include "enemy_levels/ObjectLevelController.h"

#include "enemy_levels/LevelLookup.h"
#include "platform/core/Transform.h"

ENGINE_REGISTER(ObjectLevelController);

void ObjectLevelController::describe(engine::Schema<ObjectLevelController>& s) {
  s.field("PlayerStartPoints", &ObjectLevelController::PlayerStartPoints)
      .field("PlayerPosition", &ObjectLevelController::PlayerPosition);
}

void ObjectLevelController::Awake() {
  const int level = enemy_levels::stored_current_level();
  // With three points, a stored 0 or 4 is unknown: every point is hidden and the player stays in
  // place.
  const bool known = enemy_levels::names_entry(level, PlayerStartPoints.size());
  for (std::size_t i = 0; i < PlayerStartPoints.size(); ++i) {
    const bool chosen = known && static_cast<std::size_t>(level) == i + 1;
    if (PlayerStartPoints[i]) PlayerStartPoints[i]->set_active(chosen);
  }
  if (!known) return;
  // Level 1 maps to entry 0; the return above keeps the index in range.
  const engine::Ref<engine::GameObject>& point =
      PlayerStartPoints[static_cast<std::size_t>(level) - 1];
  if (point) SetPlayersNewPosition(point->transform().position(), PlayerPosition);
}

void ObjectLevelController::SetPlayersNewPosition(const glm::vec3& toSetPosition,
                                                  const engine::Ref<engine::GameObject>& player) {
  if (player) player->transform().set_position(toSetPosition);
}
