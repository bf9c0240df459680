// The main menu's start and its level choice.
#include <limits>
#include <string>
#include <vector>

#include "ads/AdsScript.h"
#include "menus/Main_Menu_Handler.h"
#include "menus/MenuTestSupport.h"
#include "platform/app/Application.h"
#include "platform/media/AudioSource.h"
#include "platform/time/Time.h"
#include "prefs/ScratchDir.h"
#include "support/FaultyDisk.h"

namespace menus_test {
namespace {

// Each button set with the record that unlocks it and the panel it sits on.
struct ButtonSet {
  // Only labels failure messages; the buttons themselves are found by path.
  const char* field;
  // Prefs key holding the highest open index: 0 opens one button and -1 opens none.
  const char* record;
  const char* buttons;  // path prefix, numbered from 1
  // The number on the button with index 0. For the street set, index 0 is Street11 and index 9 is
  // Street20.
  int first_number;
};

const ButtonSet kCareer{"CarrerLevels", "unlock_levels", "Canvas/CareerPanel/Levels/Level", 1};
// The parking-lot levels 0 to 9 follow "UnlockParkingLot", the street levels 10 to 19 follow
// "UnlockStreetParking", whatever the array names say.
const ButtonSet kParkingLot{"StreetParkigLevels", "UnlockParkingLot",
                            "Canvas/ParkingLotPanel/Levels/Lot", 1};
const ButtonSet kStreet{"ParkingLotLevels", "UnlockStreetParking",
                        "Canvas/StreetParkingPanel/Levels/Street", 11};
const ButtonSet kSets[] = {kCareer, kParkingLot, kStreet};

class MainMenuTest : public StubbedGameTest {
 protected:
  std::string button(const ButtonSet& set, int index) {
    return set.buttons + std::to_string(set.first_number + index);
  }
  // Reads three signs that have to agree: whether the button can be pressed, the status text in
  // child 2 and the mark in child 3. A mixture fails the test and is returned as not unlocked. The
  // children are taken by position, so reordering them in the scene breaks this helper.
  bool looks_unlocked(const ButtonSet& set, int index) {
    engine::GameObject& b = at(button(set, index));
    const bool pressable = b.get_component<engine::Button>()->interactable();
    const std::string status = b.child(2)->get_component<engine::Text>()->text;
    const bool mark = b.child(3)->active_self();
    const bool open = pressable && status == "Unlocked" && !mark;
    const bool shut = !pressable && status == "Locked" && mark;
    EXPECT_TRUE(open || shut) << button(set, index) << " is half locked";
    return open;
  }
  // Adds each result as 0 or 1 over the ten buttons of a set, so every button also gets the
  // agreement check.
  int unlocked(const ButtonSet& set) {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += looks_unlocked(set, i);
    return n;
  }
  Main_Menu_Handler& menu() { return *h.find<Main_Menu_Handler>(); }
  void start_menu() {
    h.load(1);
    h.frames(1);
  }
};

TEST_F(MainMenuTest, FreshStore) {
  // A value other than the expected 1.0, so the volume check below passes only if the start really
  // sets it.
  engine::AudioListener::set_volume(0.3f);
  start_menu();
  EXPECT_EQ(text("Canvas/TopBar/CoinBox/CoinsText"), "0000");
  EXPECT_EQ(text("Canvas/GaragePanel/CoinsText"), "0000");
  for (const ButtonSet& set : kSets) {
    EXPECT_TRUE(looks_unlocked(set, 0)) << set.field;
    // A record that was never written counts as 0, which opens the first level and no other.
    EXPECT_EQ(unlocked(set), 1) << set.field;
  }
  EXPECT_EQ(h.prefs().get_int("PlayerCar0Purchased"), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(engine::Application::target_frame_rate(), 60);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

// A store that can be read but not written (here a full disk): the menu shows the saved progress
// and says that this run's will not be kept. A store that saves says nothing.
TEST_F(MainMenuTest, AStoreThatCannotSaveShowsItsProgressAndSaysSo) {
  start_menu();
  h.frames(1);
  EXPECT_FALSE(at("Canvas/SaveNotice").active_self());

  engine::test::ScratchDir dir;
  // Saved while the disk still has room. The disk is then filled and the store opened again, which
  // leaves a balance that can be read and a store that cannot save.
  engine::Prefs::open_file(dir / "prefs.db")->set_int("TotalCoins", 5000);
  engine::test::FaultyDisk disk;
  disk.set_full(true);
  engine::use_prefs(h.engine(), engine::Prefs::open_file(dir / "prefs.db"));
  start_menu();
  h.frames(1);
  EXPECT_EQ(text("Canvas/TopBar/CoinBox/CoinsText"), "5000");
  EXPECT_TRUE(at("Canvas/SaveNotice").active_in_hierarchy());
  EXPECT_EQ(text("Canvas/SaveNotice/Message"),
            "Can't save on this device: coins and unlocks from this drive won't be kept");
  // The store's connection must not outlive the disk it was opened on.
  engine::use_prefs(h.engine(), nullptr);
}

TEST_F(MainMenuTest, LookOfAButton) {
  // Record 0 opens index 0 only, so two neighbouring buttons show both looks.
  h.prefs().set_int("unlock_levels", 0);
  start_menu();
  engine::GameObject& open = at(button(kCareer, 0));
  engine::GameObject& shut = at(button(kCareer, 1));
  const auto colour = [](engine::GameObject& b, int child) {
    return b.child(child)->get_component<engine::Text>()->color;
  };
  EXPECT_EQ(colour(open, 0), engine::Color::green());
  EXPECT_EQ(colour(open, 1), engine::Color::green());
  EXPECT_EQ(colour(open, 2), engine::Color::black());
  EXPECT_EQ(colour(shut, 0), engine::Color::grey());
  EXPECT_EQ(colour(shut, 1), engine::Color::grey());
  EXPECT_EQ(colour(shut, 2), engine::Color::white());
  EXPECT_EQ(open.get_component<engine::Image>()->sprite.get(), menu().UnlockedLevel.get());
  EXPECT_EQ(shut.get_component<engine::Image>()->sprite.get(), menu().LockedLevel.get());
  // Without this, the two sprite checks above would also pass if both fields held the same sprite,
  // or none at all.
  EXPECT_NE(menu().LockedLevel.get(), menu().UnlockedLevel.get());
}

struct RecordCase {
  int value;
  // The record plus one, kept between 0 and 10: 3 gives 4, 25 gives 10 and -1 gives 0.
  int unlocked;
};

class UnlockRecordTest : public MainMenuTest, public ::testing::WithParamInterface<RecordCase> {};

// Out-of-range records never reach past a button array, and the rest of the start still runs.
TEST_P(UnlockRecordTest, UnlocksZeroToTheRecord) {
  for (const ButtonSet& set : kSets) h.prefs().set_int(set.record, GetParam().value);
  // The balance and the sound switch have nothing to do with the buttons; their effects prove that
  // the start got past the unlocking.
  h.prefs().set_int("TotalCoins", 42);
  h.prefs().set_int("BgSound", 1);
  start_menu();
  for (const ButtonSet& set : kSets) EXPECT_EQ(unlocked(set), GetParam().unlocked) << set.field;
  EXPECT_EQ(text("Canvas/TopBar/CoinBox/CoinsText"), "42");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

// The two int limits catch arithmetic such as record + 1, which would overflow at the largest
// value.
INSTANTIATE_TEST_SUITE_P(Records, UnlockRecordTest,
                         ::testing::Values(RecordCase{-1, 0}, RecordCase{0, 1}, RecordCase{3, 4},
                                           RecordCase{9, 10}, RecordCase{10, 10},
                                           RecordCase{25, 10},
                                           RecordCase{std::numeric_limits<int>::max(), 10},
                                           RecordCase{std::numeric_limits<int>::min(), 0}));

// Gives each record a different value, so reading the wrong one changes a count: 2 opens three
// buttons, 5 opens six and -1 opens none.
TEST_F(MainMenuTest, EachSetFollowsItsOwnRecord) {
  h.prefs().set_int("unlock_levels", 2);
  h.prefs().set_int("UnlockParkingLot", 5);
  h.prefs().set_int("UnlockStreetParking", -1);
  start_menu();
  EXPECT_EQ(unlocked(kCareer), 3);
  EXPECT_EQ(unlocked(kParkingLot), 6);
  EXPECT_EQ(unlocked(kStreet), 0);
}

struct CoinCase {
  int stored;
  const char* shown;
};

class CoinDisplayTest : public MainMenuTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinDisplayTest, EveryCoinText) {
  h.prefs().set_int("TotalCoins", GetParam().stored);
  start_menu();
  EXPECT_EQ(text("Canvas/TopBar/CoinBox/CoinsText"), GetParam().shown);
  EXPECT_EQ(text("Canvas/GaragePanel/CoinsText"), GetParam().shown);
}

// Balances of 0 or less are shown as 0000, while positive ones get no padding: 7 stays 7 and does
// not become 0007.
INSTANTIATE_TEST_SUITE_P(Balances, CoinDisplayTest,
                         ::testing::Values(CoinCase{-500, "0000"}, CoinCase{0, "0000"},
                                           CoinCase{7, "7"}, CoinCase{1500, "1500"},
                                           CoinCase{1000000, "1000000"}));

struct SoundCase {
  // 0 means sound on and 1 means off; other values leave the volume as it was.
  int stored;
  float volume;
};

class SoundTest : public MainMenuTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, SwitchAppliedAtStart) {
  // Neither switch position gives 0.4, so finding it after the start shows that the volume was
  // left alone.
  engine::AudioListener::set_volume(0.4f);
  h.prefs().set_int("BgSound", GetParam().stored);
  start_menu();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundTest,
                         ::testing::Values(SoundCase{0, 1.0f}, SoundCase{1, 0.0f},
                                           SoundCase{2, 0.4f}, SoundCase{-1, 0.4f}));

TEST_F(MainMenuTest, SoundButtonsWriteTheSwitch) {
  start_menu();
  h.press(at("Canvas/TopBar/SoundOffButton"));
  EXPECT_EQ(h.prefs().get_int("BgSound"), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  h.press(at("Canvas/TopBar/SoundOnButton"));
  EXPECT_EQ(h.prefs().get_int("BgSound"), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

struct ModeCase {
  int argument;
  int stored;
};

class ModeSetTest : public MainMenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSetTest, OnlyTheTwoModesAreWritten) {
  // Starts from 1, so argument 0 must visibly change the record and a rejected argument must leave
  // the 1 in place.
  h.prefs().set_int("Mode", 1);
  start_menu();
  menu().ModeSet(GetParam().argument);
  EXPECT_EQ(h.prefs().get_int("Mode"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ModeSetTest,
                         ::testing::Values(ModeCase{0, 0}, ModeCase{1, 1}, ModeCase{5, 1},
                                           ModeCase{-1, 1}, ModeCase{2, 1}));

TEST_F(MainMenuTest, ModeButtonsOpenTheirPanels) {
  start_menu();
  h.press(at("Canvas/MainPanel/PlayButton"));
  EXPECT_TRUE(active("Canvas/ModePanel"));
  EXPECT_FALSE(active("Canvas/MainPanel"));
  h.press(at("Canvas/ModePanel/StreetParkingModeButton"));
  // Mode is 1 for street parking and 0 for the parking lot, the two values ModeSet accepts.
  EXPECT_EQ(h.prefs().get_int("Mode"), 1);
  EXPECT_TRUE(active("Canvas/StreetParkingPanel"));
  EXPECT_FALSE(active("Canvas/ModePanel"));
  h.press(at("Canvas/StreetParkingPanel/BackButton"));
  h.press(at("Canvas/ModePanel/ParkingLotModeButton"));
  EXPECT_EQ(h.prefs().get_int("Mode"), 0);
  EXPECT_TRUE(active("Canvas/ParkingLotPanel"));
}

struct ChoiceCase {
  const char* panel;
  const char* button;
  const char* key;
  // A zero-based index, one less than the number on the button: Level6 stores 5. Both parking sets
  // share the LevelP key, with 0 to 9 for the lot and 10 to 19 for the street, so Street20 stores
  // 19.
  int stored;
  // Scene 2 for a career level, scene 3 for either kind of parking.
  int scene;
};

class LevelChoiceTest : public MainMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, LoadsThroughTheLoadingPanel) {
  const ChoiceCase c = GetParam();
  // Opens all ten buttons of each set, since a locked one ignores the press.
  for (const ButtonSet& set : kSets) h.prefs().set_int(set.record, 9);
  start_menu();
  // Brings up the panel directly instead of going through the mode buttons, which keeps the case
  // about the level choice alone.
  call("Main_Menu_Handler", "EnablePenal", static_cast<engine::Object*>(&at(c.panel)));
  h.press(at(std::string(c.panel) + "/Levels/" + c.button));
  EXPECT_EQ(h.prefs().get_int(c.key), c.stored);
  EXPECT_TRUE(active("Canvas/LoadingPanel"));
  // The loading panel stays for about five seconds: the menu is still there at 4.9, and the new
  // scene must arrive within the next 0.2.
  h.advance(4.9);
  EXPECT_EQ(scene_index(), 1);
  EXPECT_TRUE(wait_for_scene(c.scene, 0.2));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelChoiceTest,
    ::testing::Values(ChoiceCase{"Canvas/CareerPanel", "Level6", "Level", 5, 2},
                      ChoiceCase{"Canvas/ParkingLotPanel", "Lot1", "LevelP", 0, 3},
                      ChoiceCase{"Canvas/StreetParkingPanel", "Street20", "LevelP", 19, 3}));

TEST_F(MainMenuTest, LockedLevelCannotBePressed) {
  start_menu();
  call("Main_Menu_Handler", "EnablePenal", static_cast<engine::Object*>(&at("Canvas/CareerPanel")));
  h.press(at("Canvas/CareerPanel/Levels/Level2"));
  // Checks that the key is absent and not that it reads 0, because 0 is itself a valid stored
  // level.
  EXPECT_FALSE(h.prefs().has_key("Level"));
  EXPECT_FALSE(active("Canvas/LoadingPanel"));
}

// Two loading sequences run; the first to end loads what the second choice left behind.
TEST_F(MainMenuTest, CareerThenParkingWithinFiveSecondsLoadsParking) {
  start_menu();
  menu().SelectLevelCareer(4);
  h.advance(1);
  menu().SelectLevelparking(13);
  // That makes 4.9 seconds since the career choice but only 3.9 since the parking one. At 5.1 the
  // career sequence has ended, yet it loads scene 3, nearly a second before the parking sequence
  // is due.
  h.advance(3.9);
  EXPECT_EQ(scene_index(), 1);
  h.advance(0.2);
  EXPECT_EQ(scene_index(), 3);
  EXPECT_EQ(h.prefs().get_int("Level"), 4);
  EXPECT_EQ(h.prefs().get_int("LevelP"), 13);
}

TEST_F(MainMenuTest, WithoutAnAdManagerTheMenuStillWorks) {
  // Loading scene 1 directly skips the start-up that brings the manager. The assertion makes sure
  // none is left over, since the case would prove nothing with one present.
  ASSERT_EQ(AdsScript::instance, nullptr);
  start_menu();
  menu().SelectLevelCareer(0);
  menu().ShowDisplayAdPlay();
  EXPECT_TRUE(wait_for_scene(2, 5.1));
}

// Built on StubbedGameTest and entered through reach_menu(), because these tests need the ad
// manager that start_menu() leaves out.
class MenuAdsTest : public StubbedGameTest {
 protected:
  Main_Menu_Handler& menu() { return *h.find<Main_Menu_Handler>(); }
  // Counts requests to show an interstitial. They add up over the test, so a second request would
  // raise the total above 1.
  std::size_t shows() {
    return h.ads().requests().count(engine::ads::RequestKind::InterstitialShow);
  }
};

TEST_F(MenuAdsTest, LoadingAsksForTheBigBannerThenTheInterstitial) {
  reach_menu();
  h.frames(3);
  menu().SelectLevelCareer(1);
  h.frames(1);
  EXPECT_THAT(banners(h.ads()), ::testing::ElementsAre("MediumRectangle TopCenter"));
  // The interstitial is asked for about two seconds into the loading: not yet after 1.9, once
  // after another 0.2, and well before the level itself loads.
  h.advance(1.9);
  EXPECT_EQ(shows(), 0u);
  h.advance(0.2);
  EXPECT_EQ(shows(), 1u);
  ASSERT_TRUE(h.ads().showing());
  EXPECT_EQ(h.ads().showing()->kind, engine::ads::ShowingKind::Interstitial);
}

TEST_F(MenuAdsTest, PlayButtonShowsTheInterstitialAfterADelay) {
  reach_menu();
  h.frames(3);
  h.press(at("Canvas/MainPanel/PlayButton"));
  // The delay after Play is about a second and a half, so there is no request at 1.4 seconds and
  // exactly one at 1.6.
  h.advance(1.4);
  EXPECT_EQ(shows(), 0u);
  h.advance(0.2);
  EXPECT_EQ(shows(), 1u);
}

}  // namespace
}  // namespace menus_test
