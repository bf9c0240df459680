#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "career/CareerScene.h"
#include "platform/physics/BoxCollider.h"

namespace career::test {
namespace {

constexpr const char* kOffer = "HUD/WatchVideo";

GameObject& add_drop(CareerScene& s, const char* name = "TestDrop") {
  auto point = std::make_shared<GameObject>(name);
  point->set_tag("Drop");
  point->add_component<engine::BoxCollider>().set_trigger(true);
  return s.h.scene().add_root(std::move(point));
}

// Level 2 starts at 0.2: 24 s of driving bring it to the offer.
void open_offer(CareerScene& s) {
  s.burn(23.9);
  ASSERT_TRUE(s.burn_until_shown(kOffer, 0.2));
}

// Moments in which a sequence of the level is still due to freeze the game or fail it, each
// ending where the player presses Home or Restart.
struct Moment {
  const char* name;
  int level;
  std::function<void(CareerScene&)> reach;
};

const Moment kMoments[] = {
    {"PausedInTheDropOffCelebration", 1,
     [](CareerScene& s) {
       add_drop(s);
       s.enter("TestDrop");
       s.h.advance(1.0);
       s.manager().Pause();
     }},
    {"PausedInTheFinishCelebration", 8,
     [](CareerScene& s) {
       s.enter("Levels/Level_8/Finish");
       s.h.advance(3.0);
       s.manager().Pause();
     }},
    {"NoInTheOffersLastTwoSeconds", 2,
     [](CareerScene& s) {
       open_offer(s);
       s.h.advance(8.5);
       s.manager().Watch_Video_No();
     }},
    {"CompletedWithTheOfferOpen", 2,
     [](CareerScene& s) {
       open_offer(s);
       s.h.advance(5.5);  // the panel comes 0.6 s before the offer's end
       add_drop(s);
       s.enter("TestDrop");
       s.h.advance(4.1);
       ASSERT_TRUE(s.shown("HUD/CompletePanel"));
     }},
    {"PausedAfterNotAvailableLateInTheOffer", 2,
     [](CareerScene& s) {
       open_offer(s);
       s.h.advance(8.5);
       s.manager().video_not_Available();
       s.manager().Pause();
     }},
    {"PausedInTheOutOfFuelNotice", 2,
     [](CareerScene& s) {
       open_offer(s);
       s.h.advance(10.4);
       ASSERT_TRUE(s.shown("HUD/OutOfFuel"));
       s.manager().Pause();
     }},
    {"PausedInTheSecondOutOfFuelNotice", 2,
     [](CareerScene& s) {
       open_offer(s);
       s.manager().Watch_Video_Yes();
       ASSERT_TRUE(s.burn_until_shown("HUD/OutOfFuel", 40));
       s.manager().Pause();
     }},
};

struct Leave {
  const char* name;
  void (Level_Manager::*press)();
  int scene;
};

const Leave kLeaves[] = {{"Home", &Level_Manager::Home, kMainMenu},
                         {"Restart", &Level_Manager::Restart, kCareerScene}};

class LeavingALevel : public ::testing::TestWithParam<std::tuple<Moment, Leave>> {};

TEST_P(LeavingALevel, LoadsTheNextSceneAfterTheLoadingWait) {
  const auto& [moment, leave] = GetParam();
  CareerScene s(moment.level);
  s.drive_off();
  moment.reach(s);
  (s.manager().*leave.press)();
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  s.h.advance(5.2);
  EXPECT_EQ(s.h.scene().build_index(), leave.scene);
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Moments, LeavingALevel,
                         ::testing::Combine(::testing::ValuesIn(kMoments),
                                            ::testing::ValuesIn(kLeaves)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// One result per attempt: a level that is won cannot be lost, and a lost one cannot be won.
TEST(OneResult, TheOfferClosesWhenTheLevelIsWon) {
  CareerScene s(2);
  s.drive_off();
  open_offer(s);
  s.h.advance(7.0);
  add_drop(s);
  s.enter("TestDrop");
  EXPECT_FALSE(s.shown(kOffer));
  s.h.advance(4.1);  // past the offer's 10.2 s
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_TRUE(s.shown("HUD/CompletePanel"));
  s.manager().Resume();  // the game runs on under the complete panel
  s.h.advance(5);
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_FALSE(s.shown("HUD/FailPanel"));
}

TEST(OneResult, ADropOffDuringTheOutOfFuelNoticeWinsNothing) {
  CareerScene s(2, 2);
  s.drive_off();
  open_offer(s);
  s.h.advance(10.4);
  ASSERT_TRUE(s.shown("HUD/OutOfFuel"));
  add_drop(s);
  s.enter("TestDrop");
  s.h.advance(4.1);
  EXPECT_FALSE(s.shown("HUD/CompletePanel"));
  EXPECT_TRUE(s.shown("HUD/FailPanel"));
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), 2);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), 0);
}

// Level 1, the highest unlocked, one frame after its drop-off: coins and unlock are in.
class WonAtTheDropOff : public ::testing::Test {
 protected:
  void SetUp() override {
    s.drive_off();
    add_drop(s);
    s.enter("TestDrop");
    s.h.frames(1);
    coins = s.h.prefs().get_int("TotalCoins");
  }
  CareerScene s{1, 1};
  int coins = 0;
};

TEST_F(WonAtTheDropOff, LeavingDuringTheCelebrationKeepsTheCoinsAndTheUnlock) {
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), 2) << "written at the drop-off";
  EXPECT_GT(coins, 0);
  s.manager().Pause();
  s.manager().Home();
  s.h.advance(5.2);
  ASSERT_EQ(s.h.scene().build_index(), kMainMenu);
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), 2);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), coins);
}

TEST_F(WonAtTheDropOff, ASecondDropOffPaysNothingMore) {
  add_drop(s, "SecondDrop");
  s.enter("SecondDrop");
  s.h.advance(5);
  EXPECT_EQ(s.h.prefs().get_int("TotalCoins"), coins);
  EXPECT_EQ(s.h.prefs().get_int("unlock_levels"), 2);
}

// Level 0 with a nearly empty tank drives into its station with the accelerator held: the offer
// opens while the car is held there, and the station's full tank must close it.
TEST(FuelOfferAtTheStation, AFullTankClosesTheOffer) {
  CareerScene s(0);
  s.drive_off();
  s.set_fuel(0.12f);
  s.enter("Levels/Level_0/FuelStation");
  ASSERT_TRUE(s.burn_until_shown(kOffer, 6));
  Level_Manager::isEngineStart = true;
  s.h.advance(15);
  Level_Manager::isEngineStart = false;
  EXPECT_GT(s.fuel(), 0.9f);
  EXPECT_FALSE(s.shown(kOffer));
  EXPECT_FALSE(s.shown("HUD/OutOfFuel"));
  EXPECT_FALSE(s.shown("HUD/FailPanel"));
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(Level_Manager::watch) << "a later empty tank gets an offer of its own";
}

}  // namespace
}  // namespace career::test
