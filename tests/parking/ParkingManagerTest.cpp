/*
 * Exercises Parking_Manager in the fixture scene: choosing the level at the start, sound,
 * collision chances, coins, pause, the leaving buttons and the rewarded video offers. Stored
 * preferences are the input and much of the output, so tests write them before the scene starts
 * and read them back after calling the manager. Leaving loads a scene after a delay, and an offer
 * grants its reward once the video has ended, so those tests step the harness through time before
 * they check. manager() looks the component up on each call, so it also works after a scene load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "parking/ParkingFixture.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/time/Time.h"

namespace parking_test {
namespace {

using engine::Time;

// ---- scene start --------------------------------------------------------------------------

class SceneStart : public ParkingScene, public ::testing::WithParamInterface<int> {};

// Turns 4 into "04" behind the prefix, because the fixture's layouts, intros and start markers
// carry two digits.
std::string numbered(const char* prefix, int level) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", level);
  return prefix + std::string(number);
}

TEST_P(SceneStart, SetsUpTheChosenLevelOnly) {
  const int level = GetParam();
  start_level(level < 10 ? 0 : 1, level);
  // Goes through all twenty levels, so that a second layout or intro left switched on would show
  // up too.
  for (int k = 0; k < Parking_Manager::kLevelCount; ++k) {
    EXPECT_EQ(shown(numbered("Levels/Level_", k)), k == level) << k;
    EXPECT_EQ(shown(numbered("Intros/Intro_", k)), k == level) << k;
  }
  EXPECT_EQ(shown("LotVehicles"), level < 10);
  EXPECT_EQ(manager().lvl, level);
  EXPECT_EQ(Parking_Manager::instance.get(), &manager());
  // The vehicle camera is off because the level's intro is playing.
  EXPECT_FALSE(h.at("DriveCam").get_component<engine::Camera>()->enabled());
  EXPECT_EQ(text_of("UI/ChancesText"), "3");

  const engine::Transform& car = h.at("Car").transform();
  const engine::Transform& marker = h.at(numbered("Starts/Start_", level)).transform();
  // The car takes both place and heading from its level's marker; the tolerances leave room for
  // rounding and for the frame that has already run.
  EXPECT_NEAR(glm::distance(car.position(), marker.position()), 0.0f, 1e-3f);
  EXPECT_NEAR(car.euler_angles().y, marker.euler_angles().y, 1e-2f);
}

// The first and the last level of each mode.
INSTANTIATE_TEST_SUITE_P(Levels, SceneStart, ::testing::Values(0, 9, 10, 19));

struct StoredLevelCase {
  int stored;
  int level;
};

class StoredLevelOutOfRange : public ParkingScene,
                              public ::testing::WithParamInterface<StoredLevelCase> {};

// A hand-edited or corrupt store must not index past the lists; the nearest level plays.
TEST_P(StoredLevelOutOfRange, PlaysTheNearestLevel) {
  // The mode stays 0 in every row, so the level alone is out of range.
  start_level(0, GetParam().stored);
  EXPECT_EQ(manager().lvl, GetParam().level);
  EXPECT_TRUE(shown(numbered("Levels/Level_", GetParam().level)));
  EXPECT_TRUE(h.logged("Stored parking level"));
}

// One step past either end and the two ends of int: -1 and INT_MIN become 0, 20 and INT_MAX become
// 19.
INSTANTIATE_TEST_SUITE_P(Values, StoredLevelOutOfRange,
                         ::testing::Values(StoredLevelCase{-1, 0}, StoredLevelCase{20, 19},
                                           StoredLevelCase{INT_MIN, 0},
                                           StoredLevelCase{INT_MAX, 19}));

TEST_F(ParkingScene, ListsShorterThanTheLevelLogAndLeaveTheRestOfTheStartRunning) {
  h.prefs().set_int("LevelP", 7);
  // The lists in scene 5 have three entries, so index 7 lies past their end.
  h.load(5);
  h.frames(1);
  auto* short_lists = h.find<Parking_Manager>();
  ASSERT_NE(short_lists, nullptr);
  EXPECT_EQ(Parking_Manager::instance.get(), short_lists);
  EXPECT_TRUE(h.logged("Parking level 7 has no entry in a list of 3"));
  EXPECT_FALSE(shown("Levels/Level_07"));
  // One collision leaves 2 chances, which shows that the manager still does its work after the
  // missing entry was logged.
  short_lists->OnVehicleCollision();
  EXPECT_EQ(short_lists->CollisionChance, 2);
}

struct SoundCase {
  int stored;
  float volume;
};

class SoundFromStore : public ParkingScene, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundFromStore, SetsTheMasterVolumeOnlyForZeroAndOne) {
  // A volume that neither switch position sets, so finding 0.5 afterwards means it was left alone.
  engine::AudioListener::set_volume(0.5f);
  h.prefs().set_int("BgSound", GetParam().stored);
  start_level(0, 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), GetParam().volume);
}

// The switch works upside down: 0 is full volume and 1 is silence. Other values change nothing.
INSTANTIATE_TEST_SUITE_P(BgSound, SoundFromStore,
                         ::testing::Values(SoundCase{0, 1.0f}, SoundCase{1, 0.0f},
                                           SoundCase{2, 0.5f}, SoundCase{-1, 0.5f}));

TEST_F(ParkingScene, SoundButtonsWriteTheSwitchAndSetTheVolume) {
  start_level(0, 0);
  manager().SoundOff();
  // The store holds 1 for silence, so a later scene start comes up silent as well.
  EXPECT_EQ(h.prefs().get_int("BgSound"), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  manager().SoundOn();
  EXPECT_EQ(h.prefs().get_int("BgSound"), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

// ---- chances ------------------------------------------------------------------------------

struct ChanceCase {
  int chances;  // the scene's value
  int collisions;
  std::string shown;  // the chances text afterwards
  int left;
  bool chance_panel;
};

class Collisions : public ParkingScene, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(Collisions, SpendChancesThenOpenTheChancePanelOnly) {
  const ChanceCase& c = GetParam();
  h.prefs().set_int("LevelP", 0);
  // Loaded step by step instead of with start_level, because the chance count has to be replaced
  // after the load and before the first frame, in which the manager starts.
  h.load(3);
  manager().CollisionChance = c.chances;
  h.frames(1);
  for (int i = 0; i < c.collisions; ++i) manager().OnVehicleCollision();
  EXPECT_EQ(text_of("UI/ChancesText"), c.shown);
  EXPECT_EQ(manager().CollisionChance, c.left);
  EXPECT_EQ(shown("UI/ChanceRewardedPenal"), c.chance_panel);
  EXPECT_FALSE(shown("UI/FailPenal"));
  // Running out of chances opens the panel without stopping time.
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
}

// With 3 chances the third collision brings the text to 0 and the fourth opens the panel. Further
// collisions change nothing, and a count already at or below zero is not lowered: -2 stays -2.
INSTANTIATE_TEST_SUITE_P(
    Counts, Collisions,
    ::testing::Values(ChanceCase{3, 1, "2", 2, false}, ChanceCase{3, 3, "0", 0, false},
                      ChanceCase{3, 4, "0", 0, true}, ChanceCase{3, 7, "0", 0, true},
                      ChanceCase{0, 1, "0", 0, true}, ChanceCase{-2, 1, "-2", -2, true}));

TEST_F(ParkingScene, ContinueToFailPenalSwapsTheChancePanelForTheFailPanel) {
  start_level(0, 0);
  // Three collisions spend the chances and the fourth opens the chance panel, which the call below
  // then closes.
  for (int i = 0; i < 4; ++i) manager().OnVehicleCollision();
  manager().ContinueToFailPenal();
  EXPECT_FALSE(shown("UI/ChanceRewardedPenal"));
  EXPECT_TRUE(shown("UI/FailPenal"));
}

// ---- coins --------------------------------------------------------------------------------

struct CoinsCase {
  int mode;
  int level;
  int coins;
};

class Coins : public ParkingScene, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(Coins, PayAndShowTheLevelsCoins) {
  h.prefs().set_int("TotalCoins", 1000);
  start_level(GetParam().mode, GetParam().level);
  manager().CalculateCoins();
  EXPECT_EQ(text_of("UI/CoinsText"), std::to_string(GetParam().coins));
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 1000 + GetParam().coins);
}

TEST_P(Coins, DoubleCoinsPayOnceMoreAndShowTwice) {
  h.prefs().set_int("TotalCoins", 1000);
  start_level(GetParam().mode, GetParam().level);
  manager().CalculateCoins();
  // Comes after CalculateCoins and adds the same amount again: on level 0 that is 4500 and 4500,
  // so the text shows 9000 and the balance goes from 1000 to 10000.
  manager().CalculateDoubleCoins();
  EXPECT_EQ(text_of("UI/CoinsText"), std::to_string(2 * GetParam().coins));
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 1000 + 2 * GetParam().coins);
}

// Mode 0 pays 4500 * (level + 1) and mode 1 pays 4700 * (level - 9), so level 19 gives 47000. Mode
// 2 has no amount of its own, and as nothing was paid earlier in that run it gives 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, Coins,
    ::testing::Values(CoinsCase{0, 0, 4500}, CoinsCase{0, 9, 45000}, CoinsCase{1, 10, 4700},
                      CoinsCase{1, 19, 47000},
                      // Reached with Next from level 9: the mode stays 0.
                      CoinsCase{0, 10, 49500},
                      // A street mode with a lot level would charge for winning; it pays none.
                      CoinsCase{1, 3, 0}, CoinsCase{2, 5, 0}));

TEST_F(ParkingScene, AModeOtherThanZeroOrOnePaysThePreviousAmountAgain) {
  start_level(0, 4);
  manager().CalculateCoins();
  // Changed after the start on purpose: the mode is read from the store when the coins are paid.
  // As 2 has no amount of its own, the 22500 of level 4 are paid a second time, which makes 45000.
  h.prefs().set_int("Mode", 2);
  manager().CalculateCoins();
  EXPECT_EQ(text_of("UI/CoinsText"), "22500");
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 45000);
}

TEST_F(ParkingScene, ABalanceAtTheTopOfTheRangeStaysThere) {
  // Leaves room for 100 coins while the level pays 47000, so a plain sum would overflow.
  h.prefs().set_int("TotalCoins", INT_MAX - 100);
  start_level(1, 19);
  manager().CalculateCoins();
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), INT_MAX);
}

// ---- pause and leaving --------------------------------------------------------------------

TEST_F(ParkingScene, PauseSlowsTimeAlmostToAStopAndResumeRestoresIt) {
  start_level(0, 0);
  manager().PauseGame();
  // Very small but not zero, so scaled time still creeps forward during the pause.
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.00001f);
  EXPECT_TRUE(shown("UI/PausePenal"));
  manager().ResumeGame();
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("UI/PausePenal"));
}

enum class Leave { Home, Restart, Next };

struct LeaveCase {
  std::string name;
  Leave action;
  int next_btn, level;  // stored before
  int scene;            // loaded 4 s later
  int next_btn_after, level_after;
};

class Leaving : public ParkingScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, LoadsItsSceneFourSecondsLaterBehindTheLoadingScreen) {
  const LeaveCase& c = GetParam();
  h.prefs().set_int("NextBtn", c.next_btn);
  start_level(c.level < 10 ? 0 : 1, c.level);
  // Paused first, so that the full time scale checked below shows that each button also ends the
  // pause.
  manager().PauseGame();
  switch (c.action) {
    case Leave::Home:
      manager().Home();
      break;
    case Leave::Restart:
      manager().Restart();
      break;
    case Leave::Next:
      manager().Next();
      break;
  }
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_TRUE(shown("UI/LoadingScreen"));
  // The stored values change at the press itself, not when the scene loads four seconds later.
  EXPECT_EQ(h.prefs().get_int("NextBtn"), c.next_btn_after);
  EXPECT_EQ(h.prefs().get_int("LevelP"), c.level_after);
  // Stops just short of the four seconds; the next step goes just past them, to 4.1 s.
  h.advance(3.9);
  EXPECT_TRUE(shown("UI/LoadingScreen"));
  h.advance(0.2);
  EXPECT_EQ(h.scene().build_index(), c.scene);
  if (c.scene == 3) {
    // A restart keeps the same build index, so the hidden loading screen is what tells the fresh
    // scene from the old one.
    EXPECT_FALSE(shown("UI/LoadingScreen"));
  }
}

// Next raises both the level and NextBtn while NextBtn is below 3 and the level below 19: 2 and 17
// become 3 and 18. With NextBtn at 3, or on level 19, it goes to scene 1 and leaves both values
// alone. Going on from level 9 to 10 is allowed here.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Leaving,
    ::testing::Values(LeaveCase{"Home", Leave::Home, 0, 4, 1, 0, 4},
                      LeaveCase{"Restart", Leave::Restart, 0, 4, 3, 0, 4},
                      LeaveCase{"Next", Leave::Next, 0, 4, 3, 1, 5},
                      LeaveCase{"NextThirdAdvance", Leave::Next, 2, 17, 3, 3, 18},
                      LeaveCase{"NextAfterThreeAdvances", Leave::Next, 3, 4, 1, 3, 4},
                      LeaveCase{"NextFromLevel9", Leave::Next, 0, 9, 3, 1, 10},
                      LeaveCase{"NextFromLevel18", Leave::Next, 0, 18, 3, 1, 19},
                      LeaveCase{"NextFromTheLastLevel", Leave::Next, 0, 19, 1, 0, 19}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParkingScene, TheLastLeavingButtonPressedWithinTheDelayDecides) {
  start_level(0, 2);
  manager().Home();
  h.advance(1.0);
  manager().Restart();
  // Now 4.1 s after Home but 3.1 s after Restart; Home must not have taken the game to scene 1.
  h.advance(3.1);
  EXPECT_EQ(h.scene().build_index(), 3);
  EXPECT_EQ(h.prefs().get_int("LevelP"), 2);

  manager().Restart();
  h.advance(2.0);
  manager().Home();
  // Scene 1 is there 2.1 s after Home was pressed, so the four seconds run from the first press
  // and the later one changes the destination without starting the wait again.
  h.advance(2.1);
  EXPECT_EQ(h.scene().build_index(), 1);
}

// ---- rewarded offers ----------------------------------------------------------------------

class RewardedOffers : public ParkingScene {
 protected:
  void SetUp() override {
    // The video network is initialised before a test loads its scene, and gets one frame of its
    // own first.
    engine::ads::video_network().initialise("1234567", true);
    h.frames(1);
  }
  // Presses the offer and lets the video load, show and end as `outcome` says.
  void watch(int offer, engine::ads::ShowOutcome outcome) {
    // Set before the offer is pressed, so that the outcome is in place when the video ends.
    h.ads().video().settings().outcome = outcome;
    manager().AdVidShow(offer);
    // Two frames take the video from the request to showing, and the 1.2 s after them outlast it.
    h.frames(2);
    h.advance(1.2);
  }
};

TEST_F(RewardedOffers, MoreChancesGiveThreeChancesBackAndCloseTheChancePanel) {
  start_level(0, 0);
  // Uses up the chances and opens the chance panel, so that there is something for the reward to
  // restore and close.
  for (int i = 0; i < 4; ++i) manager().OnVehicleCollision();
  manager().AdVidShow(Parking_Manager::kOfferMoreChances);
  h.frames(2);
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.0f) << "the game waits while the video shows";
  // The video ends during this step although the time scale is 0, so its length is not measured in
  // scaled time.
  h.advance(1.2);
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(shown("UI/ChanceRewardedPenal"));
  EXPECT_EQ(manager().CollisionChance, 3);
  EXPECT_EQ(text_of("UI/ChancesText"), "3");
}

TEST_F(RewardedOffers, DoubleCoinsPayTheLevelOnceMore) {
  start_level(0, 1);
  manager().CalculateCoins();
  // Opened by hand, since no car has parked here, to check that the reward leaves the panel open.
  h.at("UI/CompletePenal").set_active(true);
  watch(Parking_Manager::kOfferDoubleCoins, engine::ads::ShowOutcome::Completed);
  // Level 1 pays 9000, once for completing and once for the video.
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 18000);
  EXPECT_EQ(text_of("UI/CoinsText"), "18000");
  EXPECT_TRUE(shown("UI/CompletePenal"));
}

struct SkipCase {
  int level;
  int scene;
  int level_after;
};

class SkipLevel : public RewardedOffers, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipLevel, GoesToTheNextLevelOfTheModeOrToTheMenuAfterItsLast) {
  start_level(GetParam().level < 10 ? 0 : 1, GetParam().level);
  // The skip has to end the pause as well, or the game would go on in slowed time.
  manager().PauseGame();
  watch(Parking_Manager::kOfferSkipLevel, engine::ads::ShowOutcome::Completed);
  // The scene has changed within the time that watch() runs, without the four-second wait of the
  // leaving buttons.
  EXPECT_EQ(h.scene().build_index(), GetParam().scene);
  EXPECT_EQ(h.prefs().get_int("LevelP"), GetParam().level_after);
  EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
}

// A skip on level 9, the last of its mode, goes to scene 1 and keeps the stored level, whereas
// Next goes on to level 10. Level 19 ends the second mode in the same way.
INSTANTIATE_TEST_SUITE_P(Levels, SkipLevel,
                         ::testing::Values(SkipCase{0, 3, 1}, SkipCase{8, 3, 9}, SkipCase{9, 1, 9},
                                           SkipCase{10, 3, 11}, SkipCase{18, 3, 19},
                                           SkipCase{19, 1, 19}));

struct LostVideoCase {
  std::string name;
  // 0 doubles the coins, 1 skips the level and 2 gives chances back.
  int offer;
  engine::ads::ShowOutcome outcome;
  const char* notice;  // shown afterwards, or nullptr
  const char* log;
};

class LostVideo : public RewardedOffers, public ::testing::WithParamInterface<LostVideoCase> {};

TEST_P(LostVideo, GrantsNothingAndTellsWhy) {
  const LostVideoCase& c = GetParam();
  start_level(0, 0);
  // With the chances spent and the level paid, each of the three rewards would visibly change the
  // scene, the coins or the chance count.
  for (int i = 0; i < 4; ++i) manager().OnVehicleCollision();
  manager().CalculateCoins();
  watch(c.offer, c.outcome);
  EXPECT_EQ(h.scene().build_index(), 3);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 4500);
  EXPECT_EQ(manager().CollisionChance, 0);
  // All three notices are looked at, so a wrong one shows up as well as a missing one.
  for (const char* notice : {"UI/NoVideoSkip", "UI/NoVideoDouble", "UI/NoVideoRewind"})
    EXPECT_EQ(shown(notice), c.notice != nullptr && std::string(notice) == c.notice) << notice;
  EXPECT_TRUE(h.logged(c.log));
}

// A skipped video is logged but brings up no notice; a failed one shows the notice that belongs to
// its offer.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LostVideo,
    ::testing::Values(LostVideoCase{"SkippedChances", 2, engine::ads::ShowOutcome::Skipped, nullptr,
                                    "Video was skipped."},
                      LostVideoCase{"BrokenOffSkip", 1, engine::ads::ShowOutcome::Failed,
                                    "UI/NoVideoSkip", "Video failed! No Internet Connection"},
                      LostVideoCase{"BrokenOffDouble", 0, engine::ads::ShowOutcome::Failed,
                                    "UI/NoVideoDouble", "Video failed! No Internet Connection"},
                      LostVideoCase{"BrokenOffChances", 2, engine::ads::ShowOutcome::Failed,
                                    "UI/NoVideoRewind", "Video failed! No Internet Connection"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RewardedOffers, NoFillShowsTheNoticeOfTheOffer) {
  start_level(0, 0);
  // No video can be loaded here, unlike the failed outcome above, where it breaks off; the player
  // gets the same notice and the log the same line.
  h.ads().set_fill(false);
  manager().AdVidShow(Parking_Manager::kOfferSkipLevel);
  h.frames(2);
  EXPECT_TRUE(shown("UI/NoVideoSkip"));
  EXPECT_TRUE(h.logged("Video failed! No Internet Connection"));
}

TEST_F(RewardedOffers, AFinishedVideoHidesEveryNotice) {
  start_level(0, 0);
  // This notice belongs to an offer other than the one watched below, and must go as well.
  h.at("UI/NoVideoDouble").set_active(true);
  h.at("UI/NoVideoRewind").set_active(true);
  watch(Parking_Manager::kOfferMoreChances, engine::ads::ShowOutcome::Completed);
  EXPECT_FALSE(shown("UI/NoVideoDouble"));
  EXPECT_FALSE(shown("UI/NoVideoRewind"));
}

TEST_F(RewardedOffers, ASecondOfferWhileAVideoIsOnItsWayIsIgnored) {
  start_level(0, 0);
  manager().CalculateCoins();
  manager().AdVidShow(Parking_Manager::kOfferDoubleCoins);
  // If this press were taken, the video would end with the next level stored instead of a second
  // payment.
  manager().AdVidShow(Parking_Manager::kOfferSkipLevel);
  EXPECT_EQ(h.ads().requests().count(engine::ads::RequestKind::VideoLoad, "Rewarded_Android"), 1u);
  h.frames(2);
  h.advance(1.2);
  EXPECT_EQ(h.scene().build_index(), 3);
  // The level's 4500 and another 4500 from the offer that was pressed first.
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 9000);
  // Once it has ended, the next offer asks for a video again.
  manager().AdVidShow(Parking_Manager::kOfferDoubleCoins);
  // The count covers the whole test, so 2 means one new request since the first video ended.
  EXPECT_EQ(h.ads().requests().count(engine::ads::RequestKind::VideoLoad, "Rewarded_Android"), 2u);
}

TEST_F(RewardedOffers, AnUnknownOfferAsksForNoVideo) {
  start_level(0, 0);
  // One step past either end of the known offers, which run from 0 to 2.
  manager().AdVidShow(3);
  manager().AdVidShow(-1);
  EXPECT_EQ(h.ads().requests().count(engine::ads::RequestKind::VideoLoad), 0u);
}

}  // namespace
}  // namespace parking_test
