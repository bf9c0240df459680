/*
 * Follows a tank of fuel through the career level: burning, the low-fuel warning, the one offer of
 * extra fuel, failure when it is declined or ignored, and the coins paid for what is left. Most
 * tests open a level with CareerScene and then either burn fuel over simulated time or set the
 * gauge directly. The gauge's fill is the fuel level, from 0 to 1, and held acceleration burns
 * 1/240 of a tank per second. The manager's static flags carry the offer's state. The last tests
 * cover pause, sound, restart and next.
 */
#include <gtest/gtest.h>

#include "career/CareerScene.h"
#include "career/Fuel_Burning.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace career::test {
namespace {

// The warning is the gauge's animator, so its enabled flag stands for the warning being on.
bool warning_on(CareerScene& s) {
  return s.h.at("HUD/FuelTank/Gauge").get_component<engine::Animator>()->enabled();
}

TEST(Fuel, TwentyFourSecondsOfHeldAcceleratorBurnATenthOfAFullTank) {
  CareerScene s(3);
  s.drive_off();
  s.burn(24.0);
  EXPECT_NEAR(s.fuel(), 0.9f, 1e-4f);
  s.h.advance(5);
  EXPECT_NEAR(s.fuel(), 0.9f, 1e-4f) << "nothing burns with the accelerator released";
}

TEST(Fuel, TheAcceleratorButtonBurnsFuelFromPressToRelease) {
  CareerScene s(3);
  s.drive_off();
  GameObject& pedal = s.h.at("Dashboard/Accelerator");
  ASSERT_NE(pedal.get_component<Fuel_Burning>(), nullptr);
  // The car must not move for 12 s, or it could run into something in the level and change the
  // outcome.
  s.car().get_component<engine::Rigidbody>()->set_kinematic(true);  // burn on the spot
  s.h.pointers().down(&pedal);
  s.h.frames(1);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  s.h.advance(12);
  s.h.pointers().up(&pedal);
  s.h.frames(1);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  // 12 s at 1/240 per second is 0.05 of a tank. The frames around the hold burn a little too,
  // hence the wider tolerance.
  EXPECT_NEAR(s.fuel(), 0.95f, 2e-4f);
}

TEST(Fuel, TheWarningStartsOnceFuelIsBurntBelowLevelEightsStart) {
  CareerScene s(8);
  s.drive_off();
  EXPECT_FLOAT_EQ(s.fuel(), 0.15f);
  EXPECT_FALSE(warning_on(s)) << "level 8 starts just above the warning line";
  // Burns about 0.0002, just enough to take the gauge from 0.15 to below the line.
  s.burn(0.05);
  EXPECT_TRUE(warning_on(s));
}

TEST(Fuel, TheWarningDoesNotStartAboveItsLine) {
  CareerScene s(2);
  s.set_fuel(0.16f);
  s.h.frames(3);
  EXPECT_FALSE(warning_on(s));
  s.set_fuel(0.149f);
  s.h.frames(1);
  EXPECT_TRUE(warning_on(s));
}

// Level 2 starts at 0.2: 24 s of driving brings it to the offer.
class FuelOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    s.drive_off();
    // From 0.2 down to 0.1 takes 24 s. Stopping at 23.9 s shows that the offer is not early, and
    // the next 0.2 s must bring it.
    s.burn(23.9);
    ASSERT_FALSE(s.shown("HUD/WatchVideo"));
    ASSERT_TRUE(s.burn_until_shown("HUD/WatchVideo", 0.2));
  }
  CareerScene s{2};
};

TEST_F(FuelOffer, IsMadeOnceAtATenthOfATank) {
  EXPECT_TRUE(s.h.logged("Watch_Penal is a activated"));
  EXPECT_NEAR(s.fuel(), 0.1f, 0.001f);
  s.manager().video_not_Available();
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_TRUE(s.shown("HUD/VideoNotAvailable"));
  // 30 s would burn 0.125, more than the tenth that is left, so the tank runs dry.
  s.burn(30);
  EXPECT_FALSE(s.shown("HUD/WatchVideo")) << "no second offer in the same attempt";
  EXPECT_FALSE(s.shown("HUD/FailPanel")) << "running dry without the extra fuel fails nothing";
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(FuelOffer, YesGivesFifteenHundredthsMoreAndStopsTheWarning) {
  const float before = s.fuel();
  ASSERT_TRUE(warning_on(s));
  s.manager().Watch_Video_Yes();
  EXPECT_NEAR(s.fuel(), before + 0.15f, 1e-5f);
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_FALSE(warning_on(s));
  EXPECT_TRUE(Level_Manager::watch);
  EXPECT_TRUE(Level_Manager::Watched);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(FuelOffer, SecondDryTankAfterYesFailsWithoutAnOffer) {
  s.manager().Watch_Video_Yes();
  // The tank holds about 0.25 after Yes, and the 0.15 down to a tenth lasts 36 s; 35.8 s stops
  // just short of it.
  s.burn(35.8);
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  // 36 s after Yes the tank is at a tenth again.
  ASSERT_TRUE(s.burn_until_shown("HUD/OutOfFuel", 0.4));
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.00001f);
  auto* notice = s.h.at("HUD/OutOfFuel").get_component<engine::Text>();
  // The notice's text goes off at 2 s and the fail panel comes at 3 s, so the checks fall at 1.9,
  // 2.1 and 3.1 s. The text component and its object are checked apart because only the component
  // is switched off first.
  s.h.advance(1.9);
  EXPECT_TRUE(notice->enabled());
  s.h.advance(0.2);
  EXPECT_FALSE(notice->enabled()) << "\"failtextoff\" 2 s after the notice";
  EXPECT_TRUE(s.shown("HUD/OutOfFuel")) << "the notice object itself stays";
  EXPECT_FALSE(s.shown("HUD/FailPanel"));
  s.h.advance(1.0);
  EXPECT_TRUE(s.shown("HUD/FailPanel"));
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  // Counted from the log, since a hidden panel alone would not tell whether a second offer had
  // come and gone.
  int offers = 0;
  for (const auto& line : engine::Log::lines()) offers += line.text == "Watch_Penal is a activated";
  EXPECT_EQ(offers, 1);
}

TEST_F(FuelOffer, NoDeclinesAndFailsAtThePauseTimeScale) {
  s.manager().Watch_Video_No();
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_TRUE(s.shown("HUD/FailPanel"));
  EXPECT_TRUE(Level_Manager::watch);
  // Both answers set watch; Watched stays false here and is what tells No from Yes.
  EXPECT_FALSE(Level_Manager::Watched);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
}

TEST_F(FuelOffer, TimesOutAfterTenPointTwoSecondsThenFailsThreeSecondsLater) {
  s.h.advance(10.0);
  EXPECT_TRUE(s.shown("HUD/WatchVideo"));
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  s.h.advance(0.35);
  EXPECT_FALSE(s.shown("HUD/WatchVideo"));
  EXPECT_TRUE(s.shown("HUD/OutOfFuel"));
  EXPECT_TRUE(Level_Manager::watch);
  s.h.advance(2.75);  // 13.1 s
  EXPECT_FALSE(s.shown("HUD/FailPanel"));
  s.h.advance(0.2);
  EXPECT_TRUE(s.shown("HUD/FailPanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  auto* ring = s.h.at("HUD/WatchVideo/Ring").get_component<engine::Image>();
  // 51 ticks of 0.2 s make the 10.2 s time-out, and 51 steps of 0.001 fill the ring from 0.949 to
  // 1.
  EXPECT_NEAR(ring->fill_amount(), 0.949f + 51 * 0.001f, 1e-4f) << "one tick per 0.2 s wait";
}

TEST_F(FuelOffer, AnAnswerBeforeTheTimeOutIsNotOverruledByIt) {
  s.manager().Watch_Video_Yes();
  // Goes past the 10.2 s at which an unanswered offer would have timed out.
  s.h.advance(11);
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_FALSE(s.shown("HUD/FailPanel"));
}

TEST_F(FuelOffer, HomeFromTheFailPanelClearsTheOfferForTheNextLevel) {
  s.manager().Watch_Video_No();
  s.manager().Home();
  EXPECT_FALSE(Level_Manager::watch);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  // Home restores the time scale at once but changes scene only about 5 s later.
  s.h.advance(5.2);
  EXPECT_EQ(s.h.scene().build_index(), kMainMenu);
}

struct ScoreCase {
  float fill;
  int coins;
};

// Each threshold is tested on the line and just below the upper and lower ones: 0.8 pays 5000 and
// 0.79 pays 4000, while 0.2 pays 2000 and 0.19 pays 1500.
class LevelScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LevelScore, PaysByTheFuelLeftOncePerCompletion) {
  CareerScene s(1);
  s.h.prefs().set_int("TotalCoins", 700);
  s.set_fuel(GetParam().fill);
  Level_Manager::IsLevelComplete = true;
  s.h.frames(1);
  EXPECT_FALSE(Level_Manager::IsLevelComplete);
  EXPECT_EQ(s.manager().Level_Score, GetParam().coins);
  EXPECT_EQ(s.h.at("HUD/CompletePanel/Score").get_component<engine::Text>()->text,
            std::to_string(GetParam().coins));
  // The completion flag was cleared by the first frame. Were it still set, these frames would pay
  // again and the total would pass 700 plus one score.
  s.h.frames(5);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), 700 + GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(ByFill, LevelScore,
                         ::testing::Values(ScoreCase{1.0f, 5000}, ScoreCase{0.8f, 5000},
                                           ScoreCase{0.79f, 4000}, ScoreCase{0.6f, 4000},
                                           ScoreCase{0.4f, 3000}, ScoreCase{0.2f, 2000},
                                           ScoreCase{0.19f, 1500}, ScoreCase{0.0f, 1500}));

TEST(PauseAndSound, ResumeRestoresTimeAndSoundEvenAfterSoundOff) {
  CareerScene s(3);
  s.drive_off();
  s.manager().SoundOff();
  // The stored value is inverted: 1 means sound off and 0 means sound on.
  EXPECT_EQ(s.h.prefs().get_int("BgSound"), 1);
  s.manager().Pause();
  EXPECT_TRUE(s.shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.00001f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  s.manager().Resume();
  EXPECT_FALSE(s.shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  s.manager().SoundOn();
  EXPECT_EQ(s.h.prefs().get_int("BgSound"), 0);
}

TEST(PauseAndSound, RestartReloadsTheSceneFiveSecondsLaterWithAFreshOffer) {
  CareerScene s(2);
  // These flags are static and so outlive a scene; they are set first to show that Restart itself
  // clears them.
  Level_Manager::watch = true;
  Level_Manager::Watched = true;
  s.manager().Restart();
  EXPECT_TRUE(s.shown("HUD/Loading"));
  EXPECT_FALSE(Level_Manager::watch);
  EXPECT_FALSE(Level_Manager::Watched);
  s.h.advance(4.9);
  EXPECT_TRUE(s.shown("HUD/Loading"));
  // The reload gives the same build index as before, so the hidden Loading panel is what proves
  // that the scene is new.
  s.h.advance(0.3);
  EXPECT_EQ(s.h.scene().build_index(), kCareerScene);
  EXPECT_FALSE(s.shown("HUD/Loading")) << "a new copy of the scene";
}

TEST(PauseAndSound, NextWritesTheNextKeyAndLeavesAtOnce) {
  CareerScene s(2);
  Level_Manager::fuelFill = true;
  s.manager().OnclickNext();
  EXPECT_FALSE(Level_Manager::fuelFill);
  EXPECT_EQ(s.h.prefs().get_int("Next"), 1);
  // One frame is enough here, unlike Home and Restart, which wait about 5 s.
  s.h.frames(1);
  EXPECT_EQ(s.h.scene().build_index(), kMainMenu);
}

}  // namespace
}  // namespace career::test
