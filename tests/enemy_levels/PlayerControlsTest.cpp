/*
 * Checks the player's controls on foot: the attack button's choice of target, and walking by
 * on-screen buttons or by the driving inputs. The attack tests call attack() directly and read the
 * enemies' health without running a frame. The walking tests press and release buttons through the
 * harness's pointers and let time pass, then compare position and heading. In both groups a player
 * with no health left does nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "LevelRig.h"
#include "enemy_levels/EnemyAiController.h"
#include "enemy_levels/PlayerAttack.h"
#include "enemy_levels/PlayerWalk.h"
#include "enemy_levels/PlayerWalkButton.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleInput.h"
#include "support/Harness.h"

namespace enemy_levels::test {
namespace {

using engine::Character;
using engine::GameObject;
using engine::test::Harness;

// The player at the origin facing +z; enemies that stand still where they are put.
class PlayerAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& p = object(h.scene(), "Player", nullptr, "Player");
    player = &p.add_component<Character>();
    attack = &object(h.scene(), "AttackButton").add_component<PlayerAttack>();
    attack->player = player;
  }
  Character& enemy_at(const glm::vec3& at) {
    GameObject& o = object(h.scene(), "Enemy");
    o.transform().set_position(at);
    Character& body = o.add_component<Character>();
    auto& ai = o.add_component<EnemyAiController>();
    // Zero ranges keep the enemy from chasing or attacking, so it stays at the distance the test
    // chose.
    ai.chaseRange = 0.0f;
    ai.attackRange = 0.0f;
    return body;
  }

  Harness h;
  Character* player = nullptr;
  PlayerAttack* attack = nullptr;
};

TEST_F(PlayerAttackTest, HitsOnlyWithinReachAndInFront) {
  struct Case {
    glm::vec3 at;
    bool hit;
    const char* where;
  };
  // Reach is measured on the ground: the enemy 3 m up is 2 m away, though 3.6 m in a straight
  // line. {1, 0, 1.5} lies about 34 degrees aside and is hit, while {1.9, 0, 1} lies about 62
  // degrees aside and is missed. An enemy at the player's own position has no direction and still
  // counts as in front.
  const Case cases[] = {
      {{0.0f, 0.0f, 2.0f}, true, "straight ahead"},
      {{1.0f, 0.0f, 1.5f}, true, "ahead to the right"},
      {{0.0f, 3.0f, 2.0f}, true, "above counts by the ground distance"},
      {{0.0f, 0.0f, 0.0f}, true, "standing on the player"},
      {{0.0f, 0.0f, 2.5f}, false, "out of reach"},
      {{1.9f, 0.0f, 1.0f}, false, "more than 60 degrees aside"},
      {{0.0f, 0.0f, -1.0f}, false, "behind"},
  };
  for (const Case& c : cases) {
    Character& enemy = enemy_at(c.at);
    attack->attack();
    EXPECT_FLOAT_EQ(enemy.health, c.hit ? 65.0f : 100.0f) << c.where;
    // Taken out of the scene so that it cannot be the target in the next case.
    enemy.game_object().set_active(false);
  }
}

TEST_F(PlayerAttackTest, HitsTheNearestLivingEnemyAndNothingWhenThePlayerIsDown) {
  // The far enemy is added first, so taking the first one found would fail. The fallen one is the
  // closest of all and must be passed over.
  Character& far = enemy_at({0.0f, 0.0f, 2.0f});
  Character& near = enemy_at({0.0f, 0.0f, 1.0f});
  Character& fallen = enemy_at({0.0f, 0.0f, 0.5f});
  fallen.health = 0.0f;
  attack->attack();
  EXPECT_FLOAT_EQ(near.health, 65.0f);
  EXPECT_FLOAT_EQ(far.health, 100.0f);
  EXPECT_FLOAT_EQ(fallen.health, 0.0f);

  player->transform().set_euler_angles({0.0f, 180.0f, 0.0f});
  attack->attack();
  EXPECT_FLOAT_EQ(near.health, 65.0f) << "turned away, nothing is in front";

  // Facing the enemy again, so only the player's own health can stop this attack.
  player->transform().set_euler_angles({0.0f, 0.0f, 0.0f});
  player->health = 0.0f;
  attack->attack();
  EXPECT_FLOAT_EQ(near.health, 65.0f);
}

// The player on foot with three on-screen walk buttons.
class PlayerWalkTest : public ::testing::Test {
 protected:
  // A speed of 3 and a turn of 90 degrees make one second of holding come to 3 m or a quarter
  // turn. The walker is set before the buttons are made, because button() copies the pointer.
  void SetUp() override {
    GameObject& p = object(h.scene(), "Player", nullptr, "Player");
    body = &p.add_component<Character>();
    body->walkSpeed = 3.0f;
    walker = &p.add_component<PlayerWalk>();
    walker->turnSpeed = 90.0f;
    forward = &button("Forward", 1, 0);
    right = &button("Right", 0, 1);
  }
  GameObject& button(const char* name, int walk, int turn) {
    GameObject& o = object(h.scene(), name);
    auto& b = o.add_component<PlayerWalkButton>();
    b.walker = walker;
    b.walk = walk;
    b.turn = turn;
    return o;
  }
  // Reads from 0 up to 360, so a turn to the left from zero shows as a value just under 360.
  float heading() const { return body->transform().euler_angles().y; }
  glm::vec3 position() const { return body->transform().position(); }

  Harness h;
  Character* body = nullptr;
  PlayerWalk* walker = nullptr;
  GameObject* forward = nullptr;
  GameObject* right = nullptr;
};

TEST_F(PlayerWalkTest, WalksAndTurnsOnlyWhileAButtonIsHeld) {
  h.pointers().down(forward, 1);
  h.advance(1.0);
  EXPECT_NEAR(position().z, 3.0f, 0.1f);
  h.pointers().up(forward, 1);
  // One frame lets the release take effect before the resting position is noted.
  h.frames(1);
  const glm::vec3 stopped = position();
  h.pointers().down(right, 2);
  h.advance(1.0);
  EXPECT_NEAR(heading(), 90.0f, 2.0f);
  EXPECT_EQ(position(), stopped) << "turning is on the spot";
  h.pointers().up(right, 2);
  h.advance(1.0);
  EXPECT_NEAR(heading(), 90.0f, 2.0f);
}

TEST_F(PlayerWalkTest, AButtonHiddenWhileHeldLetsGo) {
  h.pointers().down(forward, 1);
  h.frames(2);
  // No pointer release is sent: hiding the button must end the hold by itself.
  forward->set_active(false);
  h.frames(1);
  const glm::vec3 stopped = position();
  h.advance(1.0);
  EXPECT_EQ(position(), stopped);
}

TEST_F(PlayerWalkTest, TheDesktopKeysWalkAndTurnToo) {
  engine::VehicleInput::throttle = 1.0f;
  engine::VehicleInput::steer = -1.0f;
  h.advance(0.5);
  // These inputs are static, so they are put back to zero before the test ends and do not reach
  // the next one.
  engine::VehicleInput::throttle = 0.0f;
  engine::VehicleInput::steer = 0.0f;
  // Half a second at 90 degrees a second to the left is 45, read as 315. The 1.5 m walked bends
  // into an arc, which still ends about 1.46 m from the start.
  EXPECT_NEAR(heading(), 360.0f - 45.0f, 2.0f);
  EXPECT_GT(glm::length(position()), 1.0f);
}

TEST_F(PlayerWalkTest, AFallenPlayerStaysWhereItFell) {
  body->health = 0.0f;
  h.pointers().down(forward, 1);
  h.pointers().down(right, 2);
  h.advance(1.0);
  EXPECT_EQ(position(), glm::vec3(0.0f));
  EXPECT_NEAR(heading(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace enemy_levels::test
