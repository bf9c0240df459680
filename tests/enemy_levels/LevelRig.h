#pragma once

#include <string>
#include <vector>

#include "enemy_levels/ListOfEnemies.h"
#include "enemy_levels/OnScreenMsgController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

// Small hand-built pieces of an enemy-clearing level, so that a test shows exactly the objects a
// behaviour needs. Components that read their fields on waking are added by the tests themselves.
namespace enemy_levels::test {

/// An active object in `scene`, under `parent` when given.
engine::GameObject& object(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent = nullptr, const std::string& tag = "");

/// The message side of a level: the object tagged "ScreenMessageController" with its counter and
/// status texts and the result panel (frame, win content, loss content), all hidden.
struct MessageRig {
  OnScreenMsgController* controller = nullptr;
  engine::Text* count = nullptr;
  engine::Text* status = nullptr;
  engine::GameObject* after = nullptr;
  engine::GameObject* win = nullptr;
  engine::GameObject* loose = nullptr;
};
MessageRig add_messages(engine::Scene& scene);

/// A layout root tagged "Level" + `level` carrying a ListOfEnemies of `enemies` plain objects.
struct LayoutRig {
  engine::GameObject* root = nullptr;
  ListOfEnemies* list = nullptr;
  std::vector<engine::GameObject*> enemies;
};
LayoutRig add_layout(engine::Scene& scene, int level, int enemies,
                     engine::GameObject* parent = nullptr);

}  // namespace enemy_levels::test
