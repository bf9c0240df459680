/*
 * Checks the garage menu: the locks on its levels, the camera's glide between named spots, and the
 * buttons that pick a level, quit or return to the main menu. Tests of how the scene opens set the
 * stored progress or the static selection flag before calling open. The others open it first, then
 * press buttons or call the menu and step frames.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/Application.h"
#include "platform/core/Transform.h"
#include "progress/PrefKeys.h"
#include "support/Harness.h"
#include "timed_parking/MainMenuButtonHandler.h"
#include "timed_parking/MeneLevelHandler.h"

namespace timed_parking::test {
namespace {

class Garage : public ::testing::Test {
 protected:
  // Start steps wait for the first frame after a load, so that frame is run here before a test
  // uses the menu.
  void open() {
    h.load("Garage");
    h.frames(1);
  }
  MainMenuButtonHandler& menu() { return *h.find<MainMenuButtonHandler>(); }
  // Counts the locks that still exist at their path, whether or not they are visible.
  int locks_left() {
    int n = 0;
    for (int level = 2; level <= 17; ++level) {
      n += h.scene().find_path("Canvas/LevelPanel/Lock" + std::to_string(level)) ? 1 : 0;
    }
    return n;
  }
  glm::vec3 camera() { return h.at("MenuCamera").transform().position(); }
  glm::vec3 spot(const char* name) {
    return h.at(std::string("Spots/") + name).transform().position();
  }

  engine::test::Harness h;
};

struct LockCase {
  // The progress value stored before the scene opens.
  int stored;
  int left;  // lock images still there, of the 16 on levels 2 to 17
};

class GarageLocks : public Garage, public ::testing::WithParamInterface<LockCase> {};

TEST_P(GarageLocks, RemovesOneLockPerFinishedLevel) {
  h.prefs().set_int(progress::kLevelUnlocked, GetParam().stored);
  open();
  h.frames(1);
  EXPECT_EQ(locks_left(), GetParam().left);
}

// A stored n removes the locks of levels 2 to n + 1: 5 removes 2 to 6 and leaves 11. From 16
// upwards none are left, and a negative value removes none.
INSTANTIATE_TEST_SUITE_P(Records, GarageLocks,
                         ::testing::Values(LockCase{0, 16}, LockCase{1, 15}, LockCase{5, 11},
                                           LockCase{16, 0}, LockCase{17, 0}, LockCase{1000, 0},
                                           LockCase{-3, 16}));

TEST_F(Garage, TheFirstLockLeftIsOnTheLevelAfterTheLastFinished) {
  h.prefs().set_int(progress::kLevelUnlocked, 4);
  open();
  h.frames(1);
  EXPECT_EQ(h.scene().find_path("Canvas/LevelPanel/Lock5"), nullptr);
  EXPECT_NE(h.scene().find_path("Canvas/LevelPanel/Lock6"), nullptr);
}

TEST_F(Garage, TheCameraGlidesAShareOfTheWayEachFrame) {
  open();
  ASSERT_EQ(camera(), spot("MainSpot"));
  h.press(h.at("Canvas/MainPanel/PlayButton"));
  // The press has already run two frames, so the starting point is read only now. The next frame
  // must cover a tenth of the way that remains.
  const glm::vec3 from = camera();
  const glm::vec3 to = spot("LevelSpot");
  h.frames(1);
  EXPECT_NEAR(glm::length(camera() - glm::mix(from, to, 0.1f)), 0.0f, 1e-4f);
  // After 120 more frames about 0.9^120 of the way is left, roughly 0.000003 of it.
  h.frames(120);
  EXPECT_NEAR(glm::length(camera() - to), 0.0f, 0.01f);
  EXPECT_NEAR(glm::dot(h.at("MenuCamera").transform().rotation(),
                       h.at("Spots/LevelSpot").transform().rotation()),
              1.0f, 1e-4f);
  EXPECT_TRUE(h.at("Canvas/LevelPanel").active_self());
  EXPECT_FALSE(h.at("Canvas/MainPanel").active_self());
}

TEST_F(Garage, ASpeedAboveOneIsTakenAsOne) {
  open();
  // 7 is cut to 1, so a single frame covers the whole way.
  menu().cameraSpeed = 7.0f;
  menu().MenuButtonHandler(&h.at("Spots/LevelSpot"));
  h.frames(1);
  EXPECT_NEAR(glm::length(camera() - spot("LevelSpot")), 0.0f, 1e-4f);
  // A speed below zero counts as zero: the target is now MainSpot, yet the camera stays at
  // LevelSpot.
  menu().cameraSpeed = -1.0f;
  menu().MenuButtonHandler(&h.at("Spots/MainSpot"));
  h.frames(1);
  EXPECT_NEAR(glm::length(camera() - spot("LevelSpot")), 0.0f, 1e-4f);
}

TEST_F(Garage, OpensOnTheLevelSelectionAfterNextLevel) {
  // The flag is static, so it can be set before the menu object exists.
  MainMenuButtonHandler::LevelSelectionPanel = true;
  open();
  h.frames(1);
  EXPECT_EQ(menu().currentPos.get(), &h.at("Spots/LevelSpot").transform());
  EXPECT_TRUE(h.at("Canvas/LevelPanel").active_self());
}

TEST_F(Garage, ALevelButtonStoresItsLevelAndLoadsTheLevelScene) {
  open();
  h.press(h.at("Canvas/MainPanel/PlayButton"));
  h.frames(1);
  h.press(h.at("Canvas/LevelPanel/Level1"));
  EXPECT_EQ(h.prefs().get_int(progress::kSelectedLevel), 1);
  EXPECT_TRUE(h.at("Canvas/LoadingPanel").active_self());
  h.frames(1);
  EXPECT_EQ(h.scene().name(), "GamePlay") << "at once, without the loading wait";
}

TEST_F(Garage, MainMenuAndQuit) {
  open();
  h.press(h.at("Canvas/MainPanel/QuitButton"));
  // Quitting only raises a request, so the test can go on pressing buttons in the same scene.
  EXPECT_TRUE(engine::Application::quit_requested());
  MainMenuButtonHandler::LevelSelectionPanel = true;
  h.press(h.at("Canvas/MainPanel/MainMenuButton"));
  EXPECT_FALSE(MainMenuButtonHandler::LevelSelectionPanel);
  h.frames(1);
  EXPECT_EQ(h.scene().build_index(), 1);
}

}  // namespace
}  // namespace timed_parking::test
