// The garage: browsing liveries, purchases and the coin packs.
#include <functional>
#include <string>
#include <tuple>

#include "ads/AdsScript.h"
#include "menus/Main_Menu_Handler.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "prefs/ScratchDir.h"

namespace menus_test {
namespace {

using engine::ads::ShowOutcome;

constexpr const char* kCoins = "Canvas/TopBar/CoinBox/CoinsText";
// Opens when a purchase costs more than the balance; the coin pack buttons sit in its Box.
constexpr const char* kOffer = "Canvas/WatchVideoForCoinsPanel";
constexpr const char* kNotice = "Canvas/VideoNotAvailable";
constexpr const char* kBuy = "Canvas/GaragePanel/BuyButton";
constexpr const char* kSelect = "Canvas/GaragePanel/SelectButton";
constexpr const char* kLock = "Canvas/GaragePanel/CarLock";

// open_garage() loads scene 1 directly. The tests that need the ad manager or a video enter
// through reach_menu() instead.
class GarageTest : public StubbedGameTest {
 protected:
  void open_garage() {
    h.load(1);
    h.frames(1);
    h.press(at("Canvas/MainPanel/GarageButton"));
  }
  Main_Menu_Handler& menu() { return *h.find<Main_Menu_Handler>(); }
  // Reads the index through the handler's type information instead of a member access. std::get
  // throws if the field ever holds something other than an int.
  int limo_flag() {
    const engine::Value v = menu().type_info()->field("LimoFlag")->get(menu());
    return std::get<int>(v);
  }
  std::string livery_shown() { return menu().LimoMat->main_texture()->path(); }
  int coins() { return h.prefs().get_int("TotalCoins"); }
  // Steps forward until the index matches. Browsing wraps after 4, so a target from 0 to 4 is
  // reached from wherever the garage stands; any other number would loop forever.
  void browse_to(int livery) {
    while (limo_flag() != livery) menu().NextCar();
  }
};

TEST_F(GarageTest, ShowroomCarStandsOnItsSpot) {
  open_garage();
  const glm::vec3 car = at("Showroom/Limo").transform().position();
  const glm::vec3 spot = at("Showroom/CarSpot").transform().position();
  EXPECT_NEAR(glm::distance(car, spot), 0.0f, 1e-5f);
}

TEST_F(GarageTest, BrowsingAnUnownedLiveryPutsItOnTheCarBehindALock) {
  open_garage();
  menu().NextCar();
  EXPECT_EQ(limo_flag(), 1);
  EXPECT_EQ(livery_shown(), "textures/limo_rose");
  EXPECT_TRUE(active(kLock));
  // carPrice is indexed by livery, so one step from livery 0 must show entry 1.
  EXPECT_EQ(text("Canvas/GaragePanel/CarPrice"), std::to_string(menu().carPrice[1]));
  EXPECT_TRUE(active(kBuy));
  EXPECT_FALSE(active(kSelect));
  EXPECT_TRUE(at("Showroom/LiveryChangeFx").active_self());
}

TEST_F(GarageTest, BrowsingWrapsBothWays) {
  open_garage();
  menu().PreCar();
  EXPECT_EQ(limo_flag(), 4);
  EXPECT_EQ(livery_shown(), "textures/limo_night");
  // Browsing logs the stored ownership flag of the livery it lands on; 0 means not bought.
  EXPECT_TRUE(h.logged("PlayerCar4Purchased : 0"));
  menu().NextCar();
  EXPECT_EQ(limo_flag(), 0);
  EXPECT_EQ(livery_shown(), "textures/limo_pearl");
  // Livery 0 is always owned.
  EXPECT_TRUE(active(kSelect));
  EXPECT_FALSE(active(kBuy));
  EXPECT_FALSE(active(kLock));
  // There are five liveries, so five steps in either direction make a full turn back to the start.
  for (int i = 0; i < 5; ++i) menu().NextCar();
  EXPECT_EQ(limo_flag(), 0);
  for (int i = 0; i < 5; ++i) menu().PreCar();
  EXPECT_EQ(limo_flag(), 0);
}

TEST_F(GarageTest, TheLiveryOutlivesTheSceneButTheIndexDoesNot) {
  open_garage();
  menu().NextCar();
  menu().NextCar();
  // Two steps have put livery 2, the gold one, on the material. Loading the scene again resets the
  // index to 0 but leaves gold on the car, so the next step goes to livery 1, rose, and not to
  // livery 3.
  h.load(1);
  h.frames(1);
  EXPECT_EQ(limo_flag(), 0);
  EXPECT_EQ(livery_shown(), "textures/limo_gold");
  menu().NextCar();
  EXPECT_EQ(livery_shown(), "textures/limo_rose");
}

// Each purchase with a balance one below, equal to and one above its price.
struct Purchase {
  // Called by name on the handler, so it must match the method exactly.
  const char* method;
  int price;  // 0: the price of the livery on show
  // True when a paid purchase loads scene 0, after which there is no garage left to look at.
  bool restarts;
  // Looks for the goods in the prefs and, in all rows but the last, also for the absence of a key
  // that the purchase must not touch. It has to be false when the coins fall short.
  std::function<bool(engine::Prefs&)> delivered;
};

// Both ends are included. The callers start at 1 or higher because livery 0 is owned without a
// purchase.
bool owns(engine::Prefs& p, int from, int to) {
  for (int i = from; i <= to; ++i) {
    if (p.get_int("PlayerCar" + std::to_string(i) + "Purchased") != 1) return false;
  }
  return true;
}

// Records hold the highest open index, so 9 opens all ten levels of a set.
bool all_levels(engine::Prefs& p) {
  return p.get_int("unlock_levels") == 9 && p.get_int("UnlockStreetParking") == 9 &&
         p.get_int("UnlockParkingLot") == 9;
}

// The single car is livery 2 because the test browses there before buying; the missing key of
// livery 3 shows that only the one on display was sold.
const Purchase kPurchases[] = {
    {"PurchaseCar", 0, false,
     [](engine::Prefs& p) { return owns(p, 2, 2) && !p.has_key("PlayerCar3Purchased"); }},
    {"PurchaseAllCars", 600000, false,
     [](engine::Prefs& p) { return owns(p, 1, 4) && !p.has_key("unlock_levels"); }},
    {"PurchaseAllLevels", 800000, true,
     [](engine::Prefs& p) { return all_levels(p) && !p.has_key("ADSUNLOCK"); }},
    {"PurchaseRemoveAd", 700000, true,
     [](engine::Prefs& p) { return p.get_int("ADSUNLOCK") == 1 && !p.has_key("unlock_levels"); }},
    {"PurchaseAllGame", 1000000, true,
     [](engine::Prefs& p) {
       return p.get_int("ADSUNLOCK") == 1 && owns(p, 1, 4) && all_levels(p);
     }},
};

// Takes the parameter interface on top of GarageTest, whose plain tests have no parameter. Five
// purchases and three offsets make 15 cases.
class PurchaseTest : public GarageTest,
                     public ::testing::WithParamInterface<std::tuple<Purchase, int>> {};

TEST_P(PurchaseTest, PaysOnlyWithEnoughCoins) {
  const auto& [purchase, offset] = GetParam();
  open_garage();
  browse_to(2);
  const int price = purchase.price != 0 ? purchase.price : menu().carPrice[2];
  // Written after the menu has started and the browsing is done, so the purchase has to use the
  // stored balance and not one remembered from the start.
  h.prefs().set_int("TotalCoins", price + offset);
  call("Main_Menu_Handler", purchase.method);
  h.frames(1);
  // One coin short: nothing is deducted, the offer opens, and even a purchase that would restart
  // stays in scene 1.
  if (offset < 0) {
    EXPECT_EQ(coins(), price - 1);
    EXPECT_TRUE(active(kOffer));
    EXPECT_FALSE(purchase.delivered(h.prefs()));
    EXPECT_EQ(scene_index(), 1);
    return;
  }
  // Price plus offset, less the price, leaves the offset: 0 for the equal case and 1 for the one
  // above.
  EXPECT_EQ(coins(), offset);
  EXPECT_TRUE(purchase.delivered(h.prefs()));
  if (purchase.restarts) {
    EXPECT_EQ(scene_index(), 0);
    return;
  }
  EXPECT_FALSE(active(kOffer));
  EXPECT_EQ(text(kCoins), offset == 0 ? "0000" : std::to_string(offset));
  // Holds for the car bundle as well as the single car, since livery 2 is still on show and both
  // purchases include it.
  EXPECT_FALSE(active(kBuy));
  EXPECT_TRUE(active(kSelect));
  EXPECT_FALSE(active(kLock));
}

INSTANTIATE_TEST_SUITE_P(Balances, PurchaseTest,
                         ::testing::Combine(::testing::ValuesIn(kPurchases),
                                            ::testing::Values(-1, 0, 1)),
                         [](const auto& info) {
                           // Test names may contain only letters, digits and underscores, so the
                           // offset is spelled as a word instead of -1.
                           const int offset = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).method) +
                                  (offset < 0    ? "Below"
                                   : offset == 0 ? "Equal"
                                                 : "Above");
                         });

TEST_F(GarageTest, BundlesAreNotCheckedForOwnership) {
  open_garage();
  // Exactly two bundles at 600000, so the balance reaches 0 only if the second call is charged as
  // well.
  h.prefs().set_int("TotalCoins", 1200000);
  menu().PurchaseAllCars();
  menu().PurchaseAllCars();
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(owns(h.prefs(), 1, 4));
}

TEST_F(GarageTest, AdRemovalBoughtTwiceIsPaidTwice) {
  // With this stored beforehand the start-up goes on to scene 1 unaided, which the wait further
  // down relies on.
  h.prefs().set_string("Policy", "Y");
  // Covers two payments of 700000. The switch is already on, so even the first one is paid without
  // changing it.
  h.prefs().set_int("TotalCoins", 1400000);
  h.prefs().set_int("ADSUNLOCK", 1);
  open_garage();
  menu().PurchaseRemoveAd();
  h.frames(1);
  ASSERT_EQ(scene_index(), 0);
  // The purchase restarts at scene 0, so the menu has to come up again before menu() can find a
  // handler for the second call.
  ASSERT_TRUE(wait_for_scene(1, 5.2));
  h.frames(1);
  menu().PurchaseRemoveAd();
  // No frame has run since the call, so the coins are taken within the method itself.
  EXPECT_EQ(coins(), 0);
}

TEST_F(GarageTest, CashMachineAddsFiftyThousandEachPress) {
  open_garage();
  for (int press = 1; press <= 3; ++press) {
    h.press(at("Canvas/GaragePanel/AtmButton"));
    EXPECT_EQ(coins(), press * 50000);
  }
  EXPECT_EQ(text(kCoins), "150000");
}

TEST_F(GarageTest, BoughtLiveryShowsSelectWhenBrowsedBackTo) {
  open_garage();
  browse_to(1);
  h.prefs().set_int("TotalCoins", menu().carPrice[1]);
  h.press(at(kBuy));
  // Moves to livery 2 and back to 1, so the buttons are drawn from the stored flag and are not
  // just what the purchase left on screen.
  menu().NextCar();
  menu().PreCar();
  EXPECT_TRUE(active(kSelect));
  EXPECT_FALSE(active(kLock));
  EXPECT_TRUE(h.logged("PlayerCar1Purchased : 1"));
}

// A bundle that restarts at the start-up: a new ad manager reads the new switch and the menu is
// entered again with every level open.
TEST_F(GarageTest, WholeGameRestartsThroughTheStartUp) {
  reach_menu();
  // Kept only as an address to compare with later. The restart may have destroyed the object, so
  // it must not be dereferenced.
  const AdsScript* first_manager = AdsScript::instance.get();
  h.press(at("Canvas/MainPanel/GarageButton"));
  h.prefs().set_int("TotalCoins", 1000000);
  // Counted just before the purchase, which separates the requests of the restart from those of
  // the first start.
  const std::size_t requests_before = h.ads().requests().entries().size();
  h.press(at("Canvas/GaragePanel/AllGameButton"));
  h.frames(1);
  EXPECT_EQ(scene_index(), 0);
  EXPECT_FALSE(active("Canvas/PolicyPanel"));
  ASSERT_TRUE(wait_for_scene(1, 5.2));
  h.frames(3);
  EXPECT_NE(AdsScript::instance.get(), first_manager);
  EXPECT_EQ(h.prefs().get_int("isMainLoading"), 0);
  EXPECT_TRUE(banners(h.ads()).empty());
  // Only the loading controller's video start: no banner, interstitial or other display request.
  ASSERT_EQ(h.ads().requests().entries().size(), requests_before + 1);
  EXPECT_EQ(h.ads().requests().entries().back().kind, engine::ads::RequestKind::Init);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(at("Canvas/CareerPanel/Levels/Level" + std::to_string(i))
                    .get_component<engine::Button>()
                    ->interactable());
  }
}

// ---- purchases on the real store ----

struct AtomicCase {
  const char* button;  // the garage button that buys
  int price;
  const char* goods_key;  // a key the purchase writes, whose write fails
};

class PurchaseAtomicityTest : public GarageTest, public ::testing::WithParamInterface<AtomicCase> {
 protected:
  // The order matters. The balance is written while the store still accepts everything, then
  // writes of one key are refused, and only then does the game get the store and start. The other
  // keys stay writable, so a purchase carried out halfway would leave traces.
  void SetUp() override {
    engine::Prefs::open_file(store_)->set_int("TotalCoins", GetParam().price);
    engine::test::refuse_writes_of(store_, GetParam().goods_key);
    engine::use_prefs(h.engine(), engine::Prefs::open_file(store_));
    reach_menu();
    h.press(at("Canvas/MainPanel/GarageButton"));
  }
  // Must stay declared before store_, whose initialiser uses it: members are built in the order of
  // declaration.
  engine::test::ScratchDir dir_;
  std::filesystem::path store_ = dir_ / "prefs.db";
};

// The goods cannot be written: the coins stay with the player, in this run and the next, and the
// garage does not act as if the purchase went through.
TEST_P(PurchaseAtomicityTest, AFailedUnlockTakesNoCoins) {
  h.press(at(std::string("Canvas/GaragePanel/") + GetParam().button));
  h.frames(2);
  EXPECT_EQ(coins(), GetParam().price);
  // Three of the four buttons restart the game on success; remaining in scene 1 shows that a
  // failed purchase does not.
  EXPECT_EQ(scene_index(), 1);
  // The player had enough coins, so the failed write must not be presented as a lack of them.
  EXPECT_FALSE(active(kOffer));
  EXPECT_GE(h.count_logged(engine::LogLevel::Error), 1);
  // Detaches the running game first, so the values below come from the reopened file.
  engine::use_prefs(h.engine(), nullptr);
  auto next_run = engine::Prefs::open_file(store_);
  EXPECT_EQ(next_run->get_int("TotalCoins"), GetParam().price);
  // The list includes PlayerCar1Purchased for the car bundle: when the write for the fourth car is
  // refused, the first car must not be kept either.
  for (const char* key :
       {"ADSUNLOCK", "unlock_levels", "PlayerCar1Purchased", "PlayerCar4Purchased"})
    EXPECT_EQ(next_run->get_int(key), 0) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseAtomicityTest,
    ::testing::Values(AtomicCase{"NoAdsButton", 700000, "ADSUNLOCK"},
                      AtomicCase{"AllLevelsButton", 800000, "UnlockParkingLot"},
                      AtomicCase{"AllCarsButton", 600000, "PlayerCar4Purchased"},
                      AtomicCase{"AllGameButton", 1000000, "UnlockParkingLot"}),
    [](const auto& info) { return std::string(info.param.button); });

// ---- coin packs ----

struct PackCase {
  const char* button;  // the pack button pressed
  ShowOutcome outcome;
  // Also the whole balance afterwards, because the player starts without coins.
  int paid;
};

class CoinPackTest : public GarageTest, public ::testing::WithParamInterface<PackCase> {
 protected:
  void SetUp() override {
    reach_menu();
    h.frames(3);
    h.press(at("Canvas/MainPanel/GarageButton"));
    menu().PurchaseAllGame();  // no coins: the offer opens
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // offer on screen.
    ASSERT_TRUE(active(kOffer));
  }
};

TEST_P(CoinPackTest, VideoResult) {
  const PackCase c = GetParam();
  // Has to be chosen before the press, which sets the video going.
  h.ads().video().settings().outcome = c.outcome;
  h.press(at(std::string(kOffer) + "/Box/" + c.button));
  h.frames(2);
  ASSERT_TRUE(h.ads().video().showing());
  // The game stands still while the video shows. The video itself still ends during the 1.1
  // seconds below, and the scale must then be back at 1.
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  h.advance(1.1);
  EXPECT_FALSE(h.ads().video().showing());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_EQ(coins(), c.paid);
  // A skipped video leaves the offer open for another try, whereas a failed one replaces it with
  // the notice.
  switch (c.outcome) {
    case ShowOutcome::Completed:
      EXPECT_FALSE(active(kOffer));
      EXPECT_FALSE(active(kNotice));
      EXPECT_TRUE(active("Canvas/GetCoinsAnim"));
      EXPECT_EQ(text(kCoins), std::to_string(c.paid));
      break;
    case ShowOutcome::Skipped:
      EXPECT_TRUE(h.logged("Video was skipped."));
      EXPECT_TRUE(active(kOffer));
      break;
    case ShowOutcome::Failed:
      EXPECT_TRUE(h.logged("Video failed! No Internet Connection"));
      EXPECT_FALSE(active(kOffer));
      EXPECT_TRUE(active(kNotice));
      break;
  }
  // The notice goes away a second after the payout, and nothing along the way is an error.
  h.advance(1.5);
  EXPECT_FALSE(active("Canvas/GetCoinsAnim"));
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), c.outcome == ShowOutcome::Failed ? 1 : 0);
  EXPECT_EQ(scene_index(), 1);
  // Checked a second time after the wait, so a late or repeated payout would show.
  EXPECT_EQ(coins(), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Packs, CoinPackTest,
                         ::testing::Values(PackCase{"Pack1Button", ShowOutcome::Completed, 50000},
                                           PackCase{"Pack2Button", ShowOutcome::Completed, 75000},
                                           PackCase{"Pack3Button", ShowOutcome::Completed, 100000},
                                           PackCase{"Pack2Button", ShowOutcome::Skipped, 0},
                                           PackCase{"Pack3Button", ShowOutcome::Failed, 0}));

// A second pack tapped while the first pack's video loads: one video, and the pack paid, once,
// is the one whose video was watched.
TEST_F(CoinPackTest, ASecondPackWaitsForTheFirstVideo) {
  // Keeps the first video loading while the second pack is tapped. By 0.4 seconds it has loaded
  // and is showing.
  h.ads().video().settings().load_delay = 0.3;
  h.press(at(std::string(kOffer) + "/Box/Pack1Button"));
  h.press(at(std::string(kOffer) + "/Box/Pack3Button"));
  h.advance(0.4);
  ASSERT_TRUE(h.ads().video().showing());
  h.advance(1.5);
  EXPECT_EQ(h.ads().requests().count(engine::ads::RequestKind::VideoLoad), 1u);
  EXPECT_FALSE(h.logged("Video failed! No Internet Connection"));
  EXPECT_FALSE(active(kNotice));
  // Paying pack 3 instead would give 100000, and paying both would give 150000.
  EXPECT_EQ(coins(), 50000);
}

TEST_F(CoinPackTest, UnknownPackPaysNothing) {
  // The packs are numbered from 0, with 2 paying 100000, so 7 matches none. The offer still closes
  // and the animation still plays; only the coins are missing.
  menu().AdVidShow(7);
  h.advance(1.5);
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(active(kOffer));
  EXPECT_TRUE(active("Canvas/GetCoinsAnim"));
}

TEST_F(CoinPackTest, NoVideoToBeHadShowsTheNotice) {
  h.ads().set_fill(false);
  menu().AdVidShow(0);
  h.frames(2);
  EXPECT_FALSE(h.ads().video().showing());
  // A time scale left at 0 would freeze the game here, as there is no video whose end could
  // restore it.
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(active(kNotice));
  EXPECT_FALSE(active(kOffer));
  h.press(at(std::string(kNotice) + "/Box/OkButton"));
  EXPECT_FALSE(active(kNotice));
}

TEST_F(CoinPackTest, AdRemovalDoesNotStopCoinPacks) {
  // Set when the ad manager is already running, so this covers a switch that changes in the middle
  // of a run.
  h.prefs().set_int("ADSUNLOCK", 1);
  menu().AdVidShow(2);
  h.advance(1.5);
  EXPECT_EQ(coins(), 100000);
}

}  // namespace
}  // namespace menus_test
