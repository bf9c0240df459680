/*
 * Builds the scene objects that the enemy level tests share: a message canvas with its panels, and
 * a level root with its list of enemies. The rigs returned hold plain pointers to objects owned by
 * the scene, so they must not outlive it. No frame is run here, which leaves callers free to add
 * components before the first one.
 */
#include "LevelRig.h"

namespace enemy_levels::test {

using engine::GameObject;

GameObject& object(engine::Scene& scene, const std::string& name, GameObject* parent,
                   const std::string& tag) {
  GameObject& o = scene.create_object(name);
  if (parent != nullptr) o.set_parent(parent, false);
  o.set_tag(tag);
  return o;
}

MessageRig add_messages(engine::Scene& scene) {
  MessageRig rig;
  GameObject& canvas = object(scene, "Canvas", nullptr, "ScreenMessageController");
  rig.count = &object(scene, "EnemiesCount", &canvas).add_component<engine::Text>();
  rig.status = &object(scene, "ScreenMessage", &canvas).add_component<engine::Text>();
  rig.after = &object(scene, "After_Game_Panel", &canvas);
  rig.win = &object(scene, "Win", rig.after);
  rig.loose = &object(scene, "Loose", rig.after);
  // Each panel is switched off itself, not just through its parent, because the tests read
  // active_self on Win and Loose separately.
  rig.after->set_active(false);
  rig.win->set_active(false);
  rig.loose->set_active(false);
  rig.controller = &canvas.add_component<OnScreenMsgController>();
  rig.controller->EnemiesCount = rig.count;
  rig.controller->ScreenMessage = rig.status;
  rig.controller->After_Game_Panel = rig.after;
  rig.controller->Win_Game_Panel = rig.win;
  rig.controller->Loose_Game_Panel = rig.loose;
  return rig;
}

LayoutRig add_layout(engine::Scene& scene, int level, int enemies, GameObject* parent) {
  LayoutRig rig;
  const std::string name = "Level" + std::to_string(level);
  // The name serves as the tag too: level 2 gives an object named Level2 and tagged Level2.
  rig.root = &object(scene, name, parent, name);
  rig.list = &rig.root->add_component<ListOfEnemies>();
  for (int i = 0; i < enemies; ++i) {
    // Enemies are bare objects, numbered from 1 in name but from 0 in the rig, so enemies[0] is
    // Enemy1. Callers add the bodies and AI they need.
    GameObject& enemy = object(scene, "Enemy" + std::to_string(i + 1), rig.root);
    rig.enemies.push_back(&enemy);
    rig.list->List_of_enemies.emplace_back(&enemy);
  }
  return rig;
}

}  // namespace enemy_levels::test
