#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Shows the chosen level's start point and puts the player on it as "Scene 01" loads.
class ObjectLevelController : public engine::Behaviour {
 public:
  /// Entry i is the start point of level i + 1.
  std::vector<engine::Ref<engine::GameObject>> PlayerStartPoints;
  engine::Ref<engine::GameObject> PlayerPosition;

  static void describe(engine::Schema<ObjectLevelController>& s);

  void Awake() override;

  void SetPlayersNewPosition(const glm::vec3& toSetPosition,
                             const engine::Ref<engine::GameObject>& player);
};
