/*
 * Builds a six-layout level by hand and checks what opens for a stored level number that is valid,
 * out of range or at the integer limits. The number goes into the preferences first, then come the
 * message objects, the hidden layouts and the start points, and last the components that act on
 * them. Start points settle as soon as their holder joins the scene, while layouts open and the
 * player moves on the first frame. The win flag is static, so the tests that depend on it set it
 * themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "LevelRig.h"
#include "enemy_levels/EnemiesControl.h"
#include "enemy_levels/GameManager.h"
#include "enemy_levels/Levelmanager.h"
#include "enemy_levels/ObjectLevelController.h"
#include "platform/core/Transform.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace enemy_levels::test {
namespace {

using engine::GameObject;
using engine::test::Harness;

constexpr int kLayouts = 6;

// Level 3 sits at (300, 0, 0). No level is at the origin, so an object that was never moved cannot
// match by chance.
glm::vec3 root_position(int level) {
  return {100.0f * static_cast<float>(level), 0.0f, 0.0f};
}
// Shares the layout root's x but lies 8 back on z: level 3 gives (300, 0, -8). The offset tells a
// move to the start point from a move to the root.
glm::vec3 start_position(int level) {
  return {100.0f * static_cast<float>(level), 0.0f, -8.0f};
}

// Six hidden layouts (level i has i enemies and its own counter), six start points, a player
// that Levelmanager places and a marker that ObjectLevelController places, so that each
// component's move can be told apart.
class LevelStart {
 public:
  // Stores the level before the rig adds any component that could read it. Without counters the
  // layouts carry no EnemiesControl, which leaves a test free to place its own elsewhere.
  LevelStart(Harness& h, int stored_level, bool with_counters = true) : h_(h) {
    h.prefs().set_int(progress::kCurrentLevel, stored_level);
    msg = add_messages(h.scene());
    player = &object(h.scene(), "Player");
    marker = &object(h.scene(), "PlayerMarker");
    GameObject& levels = object(h.scene(), "Levels");
    GameObject& points = object(h.scene(), "StartPoints");
    for (int level = 1; level <= kLayouts; ++level) {
      // The level is passed as the enemy count too, so layout 3 holds three enemies and the count
      // alone shows which layout is in use.
      LayoutRig layout = add_layout(h.scene(), level, level, &levels);
      layout.root->transform().set_position(root_position(level));
      if (with_counters) layout.root->add_component<EnemiesControl>();
      layout.root->set_active(false);
      layouts.push_back(layout.root);
      GameObject& point = object(h.scene(), "Start" + std::to_string(level), &points);
      point.transform().set_position(start_position(level));
      starts.push_back(&point);
    }
  }

  Levelmanager& add_manager() {
    // The component is added before its fields are filled, which works because it needs them only
    // in its start step on the next frame.
    manager = &object(h_.scene(), "GameLogic").add_component<Levelmanager>();
    for (GameObject* layout : layouts) manager->List_of_Levels.emplace_back(layout);
    manager->Player = player;
    return *manager;
  }

  // ObjectLevelController works as the scene wakes, so its fields are set before it joins.
  void add_start_points() {
    auto holder = std::make_shared<GameObject>("StartPointControl");
    auto& control = holder->add_component<ObjectLevelController>();
    for (GameObject* point : starts) control.PlayerStartPoints.emplace_back(point);
    control.PlayerPosition = marker;
    // After the move the scene owns the holder, so `holder` must not be used again. The start
    // points are already settled when this returns.
    h_.scene().add_root(std::move(holder));
  }

  int active_layouts() const { return count_active(layouts); }
  int active_starts() const { return count_active(starts); }

  MessageRig msg;
  GameObject* player = nullptr;
  GameObject* marker = nullptr;
  Levelmanager* manager = nullptr;
  std::vector<GameObject*> layouts;
  std::vector<GameObject*> starts;

 private:
  static int count_active(const std::vector<GameObject*>& objects) {
    int n = 0;
    for (const GameObject* o : objects) n += o->active_self() ? 1 : 0;
    return n;
  }
  Harness& h_;
};

class ChosenLevelTest : public ::testing::TestWithParam<int> {
 protected:
  Harness h;
};

TEST_P(ChosenLevelTest, OpensExactlyThatLayoutAndPutsThePlayerOnIt) {
  const int level = GetParam();
  LevelStart rig(h, level);
  rig.add_start_points();
  // No frame has run yet, so this sees the work of ObjectLevelController alone.
  EXPECT_EQ(rig.active_starts(), 1);
  EXPECT_TRUE(rig.starts[level - 1]->active_self());
  EXPECT_EQ(rig.marker->transform().position(), start_position(level));

  Levelmanager& manager = rig.add_manager();
  h.frames(1);
  EXPECT_EQ(rig.active_layouts(), 1);
  EXPECT_TRUE(rig.layouts[level - 1]->active_self());
  EXPECT_EQ(rig.player->transform().position(), root_position(level));
  // With level 3 both this count and the text below must say 3; reading any other layout would
  // give another number.
  EXPECT_EQ(manager.GetEnemiesCount(), level);
  EXPECT_EQ(manager.GetCurrentEnemyController().get(),
            rig.layouts[level - 1]->get_component<ListOfEnemies>());
  EXPECT_EQ(rig.msg.count->text, "Enemies left : " + std::to_string(level));
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, ChosenLevelTest, ::testing::Values(1, 3, 6));

// Values no level button writes: the scene must still come up whole, with nothing to clear.
class StrayLevelTest : public ::testing::TestWithParam<int> {
 protected:
  Harness h;
};

TEST_P(StrayLevelTest, OpensNoLayoutMovesNoOneAndRaisesNoError) {
  LevelStart rig(h, GetParam());
  rig.add_start_points();
  Levelmanager& manager = rig.add_manager();
  h.advance(4.0);
  EXPECT_EQ(rig.active_layouts(), 0);
  EXPECT_EQ(rig.active_starts(), 0);
  // The origin is where both objects were created, so equality here means that nothing placed
  // them.
  EXPECT_EQ(rig.player->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(rig.marker->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(manager.GetEnemiesCount(), 0);
  EXPECT_FALSE(manager.GetCurrentEnemyController());
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);
  // The message carries the raw number, sign included: -3 is reported as Level-3.
  EXPECT_TRUE(h.logged("has no layout tagged Level" + std::to_string(GetParam())));
}

// 0 and 7 lie just outside 1 to 6. INT_MIN and INT_MAX would overflow in code that subtracts or
// adds one before it checks the range.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrayLevelTest, ::testing::Values(0, 7, -3, INT_MIN, INT_MAX));

TEST(LevelStartTest, TheLayoutIsOpenBeforeACounterAheadOfItInTheSceneLooksForIt) {
  Harness h;
  LevelStart rig(h, 4, /*with_counters=*/false);
  // A counter outside the layout and ahead of Levelmanager in scene order finds layout 4 only
  // if Levelmanager's start step has already opened it.
  h.scene().roots().front()->add_component<EnemiesControl>();
  rig.add_manager();
  h.frames(1);
  EXPECT_EQ(rig.msg.count->text, "Enemies left : 4");
}

TEST(LevelStartTest, ANewLevelStartsUnwon) {
  Harness h;
  // Stands for a win left over from the level before, as a static flag outlives its scene.
  GameManager::Win_Game_Status = true;
  LevelStart rig(h, 2);
  rig.add_manager();
  h.frames(1);
  EXPECT_FALSE(GameManager::Win_Game_Status);
}

// The next level would be number INT_MAX + 1, which an int cannot hold. The win is still shown,
// but the store keeps its single entry.
TEST(UnlockEdgeTest, AWinOnTheLastPossibleLevelNumberWritesNoFlag) {
  Harness h;
  h.prefs().set_int(progress::kCurrentLevel, INT_MAX);
  GameManager::Win_Game_Status = true;
  MessageRig msg = add_messages(h.scene());
  msg.controller->Update_Player_status("You Win");
  h.advance(3.1);
  EXPECT_TRUE(msg.win->active_self());
  EXPECT_EQ(h.prefs().entries().size(), 1u) << "only CurrentLevel itself is stored";
}

}  // namespace
}  // namespace enemy_levels::test
