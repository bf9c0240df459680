/*
 * Runs enemies, their counter and the level's messages together in a Harness and checks what a
 * death on either side reports. Tests change a Character's health directly and run frames, and the
 * enemy controllers notice the change in their own checks. An enemy's death lowers the count shown
 * and plays a sound, while the player's death leads to the loss text and, about three seconds
 * later, the result panel. GameManager::Win_Game_Status is static and outlives a test, so a test
 * that depends on its starting value sets it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelRig.h"
#include "enemy_levels/EnemiesControl.h"
#include "enemy_levels/EnemyAiController.h"
#include "enemy_levels/GameManager.h"
#include "platform/character/Character.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"

namespace enemy_levels::test {
namespace {

using engine::AudioSource;
using engine::Character;
using engine::GameObject;
using engine::test::Harness;

// Borrowed pointers to the components of one enemy; the objects in the harness's scene own them.
struct Enemy {
  Character* body = nullptr;
  AudioSource* audio = nullptr;
  EnemyAiController* ai = nullptr;
};

// Level 1 with three enemies standing 5 m from a player they are about to chase, and the level's
// messages. The enemies hit hard enough to be noticed but not to end a test by themselves.
class EnemyControllerTest : public ::testing::Test {
 protected:
  // The level number, messages, player and layout are all in place before the first frame runs.
  // That frame comes last so that the enemies' fields, set after add_component, are filled by
  // then.
  void SetUp() override {
    h.prefs().set_int(progress::kCurrentLevel, 1);
    msg = add_messages(h.scene());
    GameObject& p = object(h.scene(), "Player", nullptr, "Player");
    player = &p.add_component<Character>();
    LayoutRig layout = add_layout(h.scene(), 1, 3);
    layout.root->add_component<EnemiesControl>();
    for (GameObject* o : layout.enemies) enemies.push_back(make_enemy(*o));
    h.frames(1);
  }

  Enemy make_enemy(GameObject& o) {
    o.transform().set_position({0.0f, 0.0f, 5.0f});
    Enemy e;
    e.body = &o.add_component<Character>();
    e.audio = &o.add_component<AudioSource>();
    e.ai = &o.add_component<EnemyAiController>();
    e.ai->Audio = e.audio;
    e.ai->Clip = clip;
    e.ai->damagePerSecond = 1.0f;
    return e;
  }

  // Declared first and so destroyed last: the raw pointers below point into its scene.
  Harness h;
  engine::Ref<engine::AudioClip> clip{engine::AudioClip::from_samples({0, 100, 0}, 8000, 1)};
  MessageRig msg;
  Character* player = nullptr;
  std::vector<Enemy> enemies;
};

TEST_F(EnemyControllerTest, StartsWithItsDeathSoundLoaded) {
  for (const Enemy& e : enemies) EXPECT_EQ(e.audio->clip.get(), clip.get());
  EXPECT_EQ(msg.count->text, "Enemies left : 3");
}

TEST_F(EnemyControllerTest, ADeadEnemyPlaysItsSoundAndLowersTheCountOnce) {
  // start_count is a running total, so the test compares against the value before the death.
  const auto starts = enemies[1].audio->start_count();
  enemies[1].body->health = 0.0f;
  h.frames(1);
  EXPECT_EQ(msg.count->text, "Enemies left : 2");
  EXPECT_EQ(enemies[1].audio->start_count(), starts + 1);

  // The enemy stays dead for 30 more frames with its health changed again, which shows that a
  // death is handled once and not on each check.
  enemies[1].body->health = -20.0f;  // hit again while down
  h.frames(30);
  EXPECT_EQ(msg.count->text, "Enemies left : 2");
  EXPECT_EQ(enemies[1].audio->start_count(), starts + 1);
}

TEST_F(EnemyControllerTest, HealthAboveZeroIsAliveAndAnythingElseIsDead) {
  struct Case {
    float health;
    const char* count;
  };
  // The counts build on each other: cases 0 and 1 use the first enemy, case 2 the second and case
  // 3 the third. NaN is dead because it is not above zero; a check for health <= 0 would be false
  // for it and leave the enemy alive.
  const Case cases[] = {
      {0.01f, "Enemies left : 3"},
      {0.0f, "Enemies left : 2"},
      {-7.5f, "Enemies left : 1"},
      {std::numeric_limits<float>::quiet_NaN(), "Enemies left : 0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Cases after the first take the next enemy down; the first leaves all three standing.
    enemies[i == 0 ? 0 : i - 1].body->health = cases[i].health;
    h.frames(1);
    EXPECT_EQ(msg.count->text, cases[i].count) << "health " << cases[i].health;
  }
  EXPECT_EQ(msg.status->text, "You Win");
}

// Each living enemy reports the dead player on every check; the level's result wait starts once.
TEST_F(EnemyControllerTest, APlayerFoundDeadByEveryEnemyStartsOneResultWait) {
  GameManager::Win_Game_Status = true;  // left over from a level won before
  player->health = 0.0f;
  h.frames(1);
  EXPECT_EQ(msg.status->text, "You Loose !");
  EXPECT_FALSE(GameManager::Win_Game_Status);
  EXPECT_EQ(msg.count->text, "Enemies left : 3");

  h.advance(2.0);
  EXPECT_EQ(h.engine().sequences().running(), 1u) << "one result wait, not one per check";
  // Together with the two seconds above, this passes the three-second wait, so the panel is open.
  h.advance(1.0);
  ASSERT_TRUE(msg.after->active_self());
  EXPECT_TRUE(msg.loose->active_self());
  EXPECT_FALSE(msg.win->active_self());
  // Hidden by hand so that a second opening would show. The 3.5 seconds that follow are longer
  // than another full wait.
  msg.after->set_active(false);
  h.advance(3.5);
  EXPECT_FALSE(msg.after->active_self()) << "no later check opens the panel again";
  EXPECT_FALSE(h.prefs().has_key(progress::level_unlocked_key(2)));
}

// The win comes first here, so both its text and its flag must survive the player's death.
TEST_F(EnemyControllerTest, AnEnemyDownDoesNotReportThePlayersDeath) {
  for (const Enemy& e : enemies) e.body->health = 0.0f;
  h.frames(1);
  ASSERT_EQ(msg.status->text, "You Win");
  player->health = 0.0f;
  h.frames(5);
  EXPECT_EQ(msg.status->text, "You Win");
  EXPECT_TRUE(GameManager::Win_Game_Status);
}

TEST(EnemyControllerAloneTest, AnEnemyOutsideTheChosenLevelFallsWithoutAnError) {
  Harness h;
  h.prefs().set_int(progress::kCurrentLevel, 5);  // nothing in the scene is tagged Level5
  // The layout is tagged Level1 and has no EnemiesControl, and the scene has no messages or
  // player, so this enemy's death has no counter to reach.
  LayoutRig layout = add_layout(h.scene(), 1, 1);
  GameObject& o = *layout.enemies[0];
  Character& body = o.add_component<Character>();
  o.add_component<EnemyAiController>();
  h.frames(1);
  body.health = 0.0f;
  h.frames(3);
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace enemy_levels::test
