/*
 * Runs walking enemies against a tagged player in a simulated scene and checks when they chase,
 * strike, patrol, stand still or count as dead. A recording subclass of the controller logs its
 * target choices and alive checks, then defers to the base class, so the behaviour under test
 * stays the controller's own. Tests place walkers through a shared fixture, advance simulated
 * time, and compare states and positions with walking speed times seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/character/AiCharacterController.h"
#include "platform/character/Character.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// What a game adds to the controller: it hears of every target choice and every alive check.
class WatchfulEnemy : public AiCharacterController {
 public:
  static void describe(Schema<WatchfulEnemy>& s) { s.inherits<AiCharacterController>(); }

  int choices = 0;
  std::vector<bool> checks;
  bool dead_when_chose = false;

 protected:
  // Notes whether the enemy was already dead at the moment of the call, before the base class
  // picks a target.
  void choose_target() override {
    ++choices;
    if (Character* self = character(); self && self->is_dead()) dead_when_chose = true;
    AiCharacterController::choose_target();
  }
  // Asks the base class once and passes its answer on unchanged, so recording cannot alter the
  // fight.
  bool is_target_alive() override {
    const bool alive = AiCharacterController::is_target_alive();
    checks.push_back(alive);
    return alive;
  }
};

ENGINE_REGISTER(WatchfulEnemy);

class Enemies : public ::testing::Test {
 protected:
  GameObject& walker(const char* name, const glm::vec3& at, const char* tag = "") {
    GameObject& o = h.scene().create_object(name);
    o.set_tag(tag);
    o.transform().set_position(at);
    o.add_component<Character>();
    return o;
  }
  WatchfulEnemy& enemy_at(const glm::vec3& at) {
    GameObject& o = walker("Enemy", at);
    return o.add_component<WatchfulEnemy>();
  }

  Harness h;
};

TEST_F(Enemies, ChaseAStandingTargetAndWoundIt) {
  GameObject& player = walker("Player", {0, 0, 0}, "Player");
  WatchfulEnemy& enemy = enemy_at({8, 0, 6});
  h.advance(1.0);
  EXPECT_EQ(enemy.state(), AiCharacterController::State::Chase);
  EXPECT_EQ(enemy.target.get(), &player);
  h.advance(7.0);  // 10 m at 1.5 m/s, then blows
  auto& victim = *player.get_component<Character>();
  EXPECT_EQ(enemy.state(), AiCharacterController::State::Attack);
  EXPECT_LE(enemy.character()->ground_distance(player.transform().position()), enemy.attackRange);
  EXPECT_LT(victim.health, 100.0f);
  EXPECT_GT(victim.health, 0.0f);
  // It faces its victim while it strikes.
  const glm::vec3 to_victim =
      glm::normalize(player.transform().position() - enemy.transform().position());
  EXPECT_GT(glm::dot(enemy.transform().forward(), to_victim), 0.99f);
  // Ten points a second for every second of blows.
  const float before = victim.health;
  h.advance(2.0);
  EXPECT_NEAR(before - victim.health, 20.0f, 0.5f);
}

TEST_F(Enemies, ADeadTargetIsReportedByTheAliveCheckAndLeftAlone) {
  GameObject& player = walker("Player", {0, 0, 0}, "Player");
  WatchfulEnemy& enemy = enemy_at({1, 0, 0});
  h.advance(1.0);
  ASSERT_FALSE(enemy.checks.empty());
  EXPECT_TRUE(enemy.checks.back());
  auto& victim = *player.get_component<Character>();
  victim.take_damage(1000);
  // Read back after the blow, so the later comparison does not depend on whether health stops at
  // zero.
  const float dead_health = victim.health;
  const std::size_t checked = enemy.checks.size();
  h.advance(1.0);
  // Without newer entries, the last check could be a stale one from before the death.
  ASSERT_GT(enemy.checks.size(), checked);
  EXPECT_FALSE(enemy.checks.back());
  EXPECT_NE(enemy.state(), AiCharacterController::State::Attack);
  EXPECT_EQ(victim.health, dead_health);
}

TEST_F(Enemies, ADeadEnemyStillChoosesItsTargetButNeitherWalksNorStrikes) {
  GameObject& player = walker("Player", {0, 0, 0}, "Player");
  WatchfulEnemy& enemy = enemy_at({5, 0, 0});
  h.frames(2);
  enemy.character()->health = 0;
  const int chosen = enemy.choices;
  const glm::vec3 where = enemy.transform().position();
  h.advance(2.0);
  EXPECT_GT(enemy.choices, chosen);
  EXPECT_TRUE(enemy.dead_when_chose);
  EXPECT_EQ(enemy.state(), AiCharacterController::State::Dead);
  // Exact equality is meant: a dead enemy must not drift at all.
  EXPECT_EQ(enemy.transform().position(), where);
  EXPECT_EQ(player.get_component<Character>()->health, 100.0f);
}

TEST_F(Enemies, PatrolTheirPointsWhileTheTargetIsOutOfRange) {
  walker("Player", {100, 0, 0}, "Player");
  WatchfulEnemy& enemy = enemy_at({0, 0, 0});
  for (glm::vec3 p : {glm::vec3(4, 0, 0), glm::vec3(4, 0, 4)}) {
    GameObject& point = h.scene().create_object("Point");
    point.transform().set_position(p);
    enemy.patrolPoints.emplace_back(&point);
  }
  // Two seconds at 1.5 m/s cover 3 m of the 4 m leg to the first point, so x is about 3.
  h.advance(2.0);
  EXPECT_EQ(enemy.state(), AiCharacterController::State::Patrol);
  EXPECT_NEAR(enemy.transform().position().x, 3.0f, 0.1f);
  // Six seconds make 9 m of walking at most, against 8 m for both legs, which leaves about 1 m of
  // the way back and z near 3.
  h.advance(4.0);  // on to the second point and back towards the first
  const glm::vec3 p = enemy.transform().position();
  EXPECT_NEAR(p.x, 4.0f, 0.1f);
  EXPECT_GT(p.z, 0.5f);
}

TEST_F(Enemies, WithoutATargetTheyStand) {
  WatchfulEnemy& enemy = enemy_at({0, 0, 0});
  enemy.targetTag = "Nobody";
  h.advance(1.0);
  EXPECT_EQ(enemy.state(), AiCharacterController::State::Idle);
  // With no target found, the alive check must not be made at all.
  EXPECT_TRUE(enemy.checks.empty());
}

// Negative and NaN damage leave health untouched. The blows of 99.5 and 0.5 add up to exactly 100
// in floating point, so death falls on zero itself, and NaN health counts as dead.
TEST(Characters, TakeOnlyRealDamageAndDieAtZero) {
  Character c;
  c.take_damage(-5);
  c.take_damage(std::nanf(""));
  EXPECT_EQ(c.health, 100.0f);
  c.take_damage(99.5f);
  EXPECT_FALSE(c.is_dead());
  c.take_damage(0.5f);
  EXPECT_TRUE(c.is_dead());
  c.health = std::nanf("");
  EXPECT_TRUE(c.is_dead());
}

}  // namespace
}  // namespace engine::test
