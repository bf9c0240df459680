/*
 * Tests of the simulated display ad network, driven by a hand-fed clock: update(t) moves time to t
 * and delivers what has come due. Load and show calls give no answer from inside the call; results
 * reach the ad's events in a later update, where a recorder turns them into strings such as
 * "loaded" or "closed". The tests therefore alternate calls with updates and then compare the
 * strings, the banners on screen and the running show. Ownership is the other theme: banners live
 * as long as their holder, a running full-screen ad is kept by the network, and event
 * subscriptions do not keep their owners alive.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/SimulatedDisplayNetwork.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Base fixture with a fresh network and recorder for each test. The network belongs to this base
// class, so ads held in fields of derived fixtures are destroyed before it.
class DisplayNetworkTest : public AdTest {
 protected:
  SimulatedDisplayNetwork net;
  std::shared_ptr<DisplayRecorder> recorder = std::make_shared<DisplayRecorder>();

  // Creates, loads and answers a banner in one step, given the default of no load delay. The
  // caller must keep the returned pointer, since a banner that nobody holds leaves the screen.
  // When a load failure is configured, the returned view is not on screen.
  std::shared_ptr<BannerView> loaded_banner(const std::string& unit, BannerSize size,
                                            AdPosition position, double at) {
    auto banner = net.create_banner_view(unit, size, position);
    banner->load_ad(AdRequest::Builder().build());
    net.update(at);
    return banner;
  }

  // Keeps the network's own order, so tests can check show order as well as presence.
  std::vector<std::string> units_on_screen() const {
    std::vector<std::string> units;
    for (const auto& banner : net.banners_on_screen()) units.push_back(banner.unit);
    return units;
  }
};

// ---- banners ----

TEST_F(DisplayNetworkTest, BannerGoesOnScreenOnlyOnceItsLoadIsAnswered) {
  net.update(2.0);
  auto banner =
      net.create_banner_view("unit-b", BannerSize::MediumRectangle, AdPosition::TopCenter);
  net.update(2.5);
  EXPECT_THAT(net.banners_on_screen(), IsEmpty()) << "created but never loaded";

  banner->load_ad(AdRequest::Builder().build());
  EXPECT_THAT(net.banners_on_screen(), IsEmpty()) << "no answer from inside the call";
  net.update(3.0);

  const auto shown = net.banners_on_screen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].unit, "unit-b");
  EXPECT_EQ(shown[0].size, BannerSize::MediumRectangle);
  EXPECT_EQ(shown[0].position, AdPosition::TopCenter);
  // The time is that of the update that answered the load, 3.0, and not 2.5, when the load was
  // requested.
  EXPECT_DOUBLE_EQ(shown[0].shown_at, 3.0);
}

TEST_F(DisplayNetworkTest, BannersListInShowOrderAndDestroyedOnesAreGone) {
  auto first = loaded_banner("first", BannerSize::Standard, AdPosition::TopLeft, 1.0);
  auto second = loaded_banner("second", BannerSize::MediumRectangle, AdPosition::BottomLeft, 2.0);
  // Reloading the first keeps its place; it was on screen before the second.
  first->load_ad(AdRequest::Builder().build());
  net.update(3.0);
  EXPECT_THAT(units_on_screen(), ElementsAre("first", "second"));

  first->destroy();
  EXPECT_THAT(units_on_screen(), ElementsAre("second"));
  // Destroying twice and loading after destroy must both be harmless. The update that follows
  // gives a wrongly accepted load the chance to show up.
  first->destroy();
  first->load_ad(AdRequest::Builder().build());
  net.update(4.0);
  EXPECT_THAT(units_on_screen(), ElementsAre("second")) << "a destroyed view stays destroyed";
  // The two requests are the first load and the reload answered at 3.0. The load after destroy()
  // must not add a third.
  EXPECT_EQ(net.requests().count(RequestKind::Banner, "first"), 2u)
      << "a destroyed view asks the network for nothing";

  // No update is needed here: releasing the last pointer takes the banner off at once.
  second.reset();
  EXPECT_THAT(net.banners_on_screen(), IsEmpty()) << "a banner nobody holds leaves the screen";
}

TEST_F(DisplayNetworkTest, ReplacingTheHeldViewTakesTheEarlierBannerOff) {
  // The ad manager keeps one view and overwrites it; the overwritten banner must not linger.
  auto held = loaded_banner("startup", BannerSize::MediumRectangle, AdPosition::TopCenter, 1.0);
  // The right side runs first, so "menu" is created and loaded while "startup" is still held. Only
  // the assignment releases the old view, which is what has to take it off screen.
  held = loaded_banner("menu", BannerSize::Standard, AdPosition::TopCenter, 2.0);
  EXPECT_THAT(units_on_screen(), ElementsAre("menu"));
}

TEST_F(DisplayNetworkTest, ABannerGoneBeforeItsLoadIsAnsweredNeverShows) {
  // With a delay of 1 s both loads are still open at 0.5, when one view is destroyed and the other
  // released. The update to 2.0 lies past the due time, so a load that survived would show here.
  net.settings().load_delay = 1.0;
  auto destroyed = net.create_banner_view("destroyed", BannerSize::Standard, AdPosition::TopCenter);
  auto released = net.create_banner_view("released", BannerSize::Standard, AdPosition::TopRight);
  destroyed->load_ad(AdRequest::Builder().build());
  released->load_ad(AdRequest::Builder().build());
  net.update(0.5);
  destroyed->destroy();
  released.reset();
  net.update(2.0);
  EXPECT_THAT(net.banners_on_screen(), IsEmpty());
}

TEST_F(DisplayNetworkTest, AFailedBannerLoadShowsNothingAndAReloadCanSucceed) {
  net.settings().load_failure = "Network error";
  auto banner = loaded_banner("unit", BannerSize::Smart, AdPosition::TopCenter, 1.0);
  EXPECT_THAT(net.banners_on_screen(), IsEmpty());
  // Clearing the optional makes loads succeed again. The same view is then reused, so a failure
  // must not leave it unable to load.
  net.settings().load_failure.reset();
  banner->load_ad(AdRequest::Builder().build());
  net.update(2.0);
  EXPECT_THAT(units_on_screen(), ElementsAre("unit"));
}

TEST_F(DisplayNetworkTest, AdsOutliveTheirNetworkHarmlessly) {
  // Held by pointer so that the test can end the network while its ads still exist.
  auto owned = std::make_unique<SimulatedDisplayNetwork>();
  // A static of the game can hold ads past the engine's end.
  std::shared_ptr<FullScreenAd> orphan = owned->create_rewarded_ad("orphan");
  auto banner = owned->create_banner_view("orphan", BannerSize::Standard, AdPosition::TopLeft);
  orphan->load_ad(AdRequest::Builder().build());
  banner->load_ad(AdRequest::Builder().build());
  owned->update(1.0);
  ASSERT_TRUE(orphan->is_loaded());
  orphan->show();
  owned->update(2.0);
  // Reloading during the show leaves the ad both on screen and loaded when the network goes, so
  // its end meets a running show and a ready ad at the same time.
  orphan->load_ad(AdRequest::Builder().build());
  owned->update(2.5);
  ASSERT_TRUE(owned->showing());
  ASSERT_TRUE(orphan->is_loaded());
  owned.reset();
  orphan->load_ad(AdRequest::Builder().build());
  orphan->show();
  banner->load_ad(AdRequest::Builder().build());
  banner->destroy();
  // Without its network an ad counts as not loaded, although it was loaded just before the reset.
  EXPECT_FALSE(orphan->is_loaded());
}

TEST(AdEvent, AnOwnerDestroyedByAnEarlierHandlerIsNotCalled) {
  AdEvent<int> event("test");
  auto victim = std::make_shared<std::vector<int>>();
  auto killer = std::make_shared<int>(0);
  // Subscribed first and therefore called first. It captures the pointer by reference so that it
  // can drop the only owner in the middle of emit().
  event.subscribe(killer, [&victim](int) { victim.reset(); });
  // The handler gets a raw pointer because capturing the shared one would keep the owner alive and
  // it could not expire. If emit() called this handler after the reset, it would write to a
  // destroyed vector, so ownership has to be checked right before each call and not once at the
  // start.
  std::vector<int>* raw = victim.get();
  event.subscribe(victim, [raw](int value) { raw->push_back(value); });
  event.emit(7);
  EXPECT_FALSE(victim);
  // Only the killer is left in the count; a subscription whose owner has gone does not count.
  EXPECT_EQ(event.subscriber_count(), 1u);
}

TEST(AdEvent, MemberHandlersAreCalledOnTheirLiveOwner) {
  struct Owner {
    int total = 0;
    void add(int value) { total += value; }
  };
  AdEvent<int> event("test");
  auto owner = std::make_shared<Owner>();
  // The owner may be passed as a shared or a weak pointer. Both subscriptions stay active, so
  // emitting 3 adds it twice and gives 6. Neither one holds the owner, which is why the count
  // falls to 0 after the reset.
  event.subscribe(owner, &Owner::add);
  event.subscribe(std::weak_ptr<Owner>(owner), &Owner::add);
  event.emit(3);
  EXPECT_EQ(owner->total, 6);
  owner.reset();
  event.emit(3);
  EXPECT_EQ(event.subscriber_count(), 0u);
}

// ---- interstitials and rewarded ads, each case run for both ----

enum class Kind { Interstitial, Rewarded };

// Runs each test once with an interstitial and once with a rewarded ad, handled through their
// common base type. A rewarded ad can also report a reward, so tests that compare the full list of
// events up to a normal close clear the completion reward first.
class FullScreenTest : public DisplayNetworkTest, public ::testing::WithParamInterface<Kind> {
 protected:
  std::shared_ptr<FullScreenAd> ad;

  void SetUp() override {
    DisplayNetworkTest::SetUp();
    ad = create("unit-fs");
  }

  // Subscribes while the concrete type is still known, before the pointer is converted to the base
  // type. Passing false leaves the ad without handlers, so a test can choose which one is
  // subscribed first.
  std::shared_ptr<FullScreenAd> create(const std::string& unit, bool with_recorder = true) {
    if (GetParam() == Kind::Interstitial) {
      auto interstitial = net.create_interstitial(unit);
      if (with_recorder) listen(recorder, *interstitial);
      return interstitial;
    }
    auto rewarded = net.create_rewarded_ad(unit);
    if (with_recorder) listen(recorder, *rewarded);
    return rewarded;
  }

  ShowingKind showing_kind() const {
    return GetParam() == Kind::Interstitial ? ShowingKind::Interstitial : ShowingKind::Rewarded;
  }

  // Uses the ad field only before the update, because a handler may reset that field while the
  // update runs.
  void load(double at) {
    ad->load_ad(AdRequest::Builder().build());
    net.update(at);
  }
};

TEST_P(FullScreenTest, ShowBeforeLoadDoesNothing) {
  ad->show();
  net.update(1.0);
  net.update(5.0);
  EXPECT_THAT(recorder->heard, IsEmpty());
  EXPECT_FALSE(net.showing());
  EXPECT_FALSE(ad->is_loaded());
}

TEST_P(FullScreenTest, ShowWhileTheLoadIsUnansweredDoesNothing) {
  ad->load_ad(AdRequest::Builder().build());
  // A show that comes too early is dropped and not queued. The load is answered at 1.0, yet
  // nothing has opened by 5.0 and the ad is still loaded for a later show.
  ad->show();
  net.update(1.0);
  net.update(5.0);
  EXPECT_THAT(recorder->heard, ElementsAre("loaded"));
  EXPECT_FALSE(net.showing());
  EXPECT_TRUE(ad->is_loaded());
}

TEST_P(FullScreenTest, ShowAfterAFailedLoadDoesNothing) {
  net.settings().fill = false;
  load(1.0);
  ad->show();
  net.update(2.0);
  EXPECT_THAT(recorder->heard, ElementsAre("failed to load: No fill"));
  EXPECT_FALSE(net.showing());
}

TEST_P(FullScreenTest, ALoadedAdOpensShowsForItsDurationAndCloses) {
  net.settings().show_duration = 2.0;
  // Without this the rewarded run would also hear a reward before "closed", and the two kinds
  // could not share one expectation.
  net.settings().completion_reward.reset();
  load(1.0);
  EXPECT_TRUE(ad->is_loaded());
  ad->show();
  net.update(1.5);
  EXPECT_FALSE(ad->is_loaded()) << "one load is good for one show";
  const auto showing = net.showing();
  ASSERT_TRUE(showing);
  EXPECT_EQ(showing->kind, showing_kind());
  EXPECT_EQ(showing->unit, "unit-fs");
  EXPECT_DOUBLE_EQ(showing->started_at, 1.5);

  net.update(3.4);
  EXPECT_TRUE(net.showing()) << "ended before its duration";
  // The show opened at 1.5 and lasts 2.0, so it is still up at 3.4 and ends exactly at 3.5. The
  // duration counts from the update that opened it.
  net.update(3.5);
  EXPECT_FALSE(net.showing());
  EXPECT_THAT(recorder->heard, ElementsAre("loaded", "opening", "closed"));
}

struct LoadFailureCase {
  bool fill;
  std::optional<std::string> failure;
  std::string heard;
};

TEST_P(FullScreenTest, FailedLoadsCarryTheNetworksMessage) {
  // The last row sets both causes: missing fill takes precedence over the configured failure
  // message.
  const std::vector<LoadFailureCase> cases = {
      {false, std::nullopt, "failed to load: No fill"},
      {true, "Network error", "failed to load: Network error"},
      {false, "Network error", "failed to load: No fill"},
  };
  for (const auto& c : cases) {
    recorder->heard.clear();
    net.settings().fill = c.fill;
    net.settings().load_failure = c.failure;
    // The clock stays at 1.0 for all rows. An update to the same time still answers a load that
    // has no delay.
    load(1.0);
    EXPECT_THAT(recorder->heard, ElementsAre(c.heard));
    EXPECT_FALSE(ad->is_loaded());
  }
}

TEST_P(FullScreenTest, AShowOpensEvenIfItsHolderMovesOnToTheNextAdAtOnce) {
  net.settings().completion_reward.reset();
  load(1.0);
  // A weak pointer watches the first ad without prolonging its life. Once the field is
  // overwritten, only the network can be keeping the ad alive.
  std::weak_ptr<FullScreenAd> shown = ad;
  // As the ad manager does: show, then at once create and load the next ad in the same field.
  ad->show();
  ad = create("next");
  ad->load_ad(AdRequest::Builder().build());
  net.update(2.0);
  ASSERT_TRUE(net.showing());
  EXPECT_EQ(net.showing()->unit, "unit-fs");
  net.update(3.0);
  // The update at 2.0 handles the calls in the order they were made: the first ad opens, then the
  // next one reports "loaded". The recorder listens to both ads, so their events mix in one list.
  EXPECT_THAT(recorder->heard, ElementsAre("loaded", "opening", "loaded", "closed"));
  EXPECT_TRUE(shown.expired()) << "the network lets go once the ad has closed";
}

TEST_P(FullScreenTest, AFailedShowReportsItsMessageAndShowsNothing) {
  net.settings().show_failure = "Video unavailable";
  load(1.0);
  ad->show();
  net.update(2.0);
  EXPECT_THAT(recorder->heard, ElementsAre("loaded", "failed to show: Video unavailable"));
  EXPECT_FALSE(net.showing());
}

TEST_P(FullScreenTest, ASecondAdCannotShowOverTheFirst) {
  auto other = create("other");
  load(1.0);
  other->load_ad(AdRequest::Builder().build());
  net.update(1.0);
  ad->show();
  net.update(2.0);
  // The first ad opened at 2.0 and is still running at 2.1, so the second show is refused with a
  // message and the first stays on screen.
  other->show();
  net.update(2.1);
  EXPECT_THAT(recorder->heard, ElementsAre("loaded", "loaded", "opening",
                                           "failed to show: Another ad is already showing"));
  EXPECT_EQ(net.showing()->unit, "unit-fs");
}

TEST_P(FullScreenTest, WithoutAutoFinishTheAdShowsUntilTheOverlayEndsIt) {
  net.settings().auto_finish = false;
  load(1.0);
  ad->show();
  net.update(2.0);
  net.update(100.0);
  ASSERT_TRUE(net.showing());
  EXPECT_TRUE(net.finish_showing(ShowOutcome::Skipped));
  EXPECT_FALSE(net.showing()) << "off screen at once";
  EXPECT_EQ(recorder->heard.back(), "opening") << "the close comes with the next update";
  // The time need not advance: a second update to 100.0 is enough to deliver the pending close.
  net.update(100.0);
  EXPECT_EQ(recorder->heard.back(), "closed");
  EXPECT_FALSE(net.finish_showing(ShowOutcome::Skipped));
}

TEST_P(FullScreenTest, AHandlerOfAnOwnerThatIsGoneIsSkipped) {
  load(1.0);
  ad->show();
  net.update(2.0);
  auto counter = std::make_shared<int>(0);
  auto owner = std::make_shared<int>(0);
  // The handler shares the counter but not its owner, so the counter can still be read after the
  // owner has gone. The recorder's own subscription makes the count 2.
  ad->on_closed.subscribe(owner, [counter] { ++*counter; });
  EXPECT_EQ(ad->on_closed.subscriber_count(), 2u);
  owner.reset();
  recorder.reset();
  net.update(10.0);
  EXPECT_EQ(*counter, 0);
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(ad->on_closed.subscriber_count(), 0u);
}

TEST_P(FullScreenTest, AThrowingHandlerIsLoggedAndTheNextHandlersStillRun) {
  auto thrower = std::make_shared<int>(0);
  // This handler stands between the recorder from SetUp() and the one added below. Handlers on
  // both sides must hear "loaded", and the single logged error comes from this one throw.
  ad->on_loaded.subscribe(thrower, [] { throw std::runtime_error("handler broke"); });
  auto after = std::make_shared<DisplayRecorder>();
  listen(after, *ad);
  load(1.0);
  ad->show();
  net.update(2.0);
  EXPECT_THAT(recorder->heard, ElementsAre("loaded", "opening"));
  EXPECT_THAT(after->heard, ElementsAre("loaded", "opening"));
  EXPECT_THAT(logged_errors(), ElementsAre(HasSubstr("handler broke")));
}

TEST_P(FullScreenTest, AHandlerMayLetGoOfTheAdItIsHearing) {
  ad = create("fresh", false);
  std::weak_ptr<FullScreenAd> watched = ad;
  // Subscribed before the recorder's handlers, so the test drops its pointer while a handler is
  // still to come. The ad and its event must outlive the emission for "loaded" to be heard, and
  // the ad must be gone once the update is over.
  ad->on_loaded.subscribe(recorder, [this] { ad.reset(); });
  listen(recorder, *ad);
  load(1.0);
  EXPECT_THAT(recorder->heard, ElementsAre("loaded")) << "later handlers still hear the event";
  EXPECT_TRUE(watched.expired());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FullScreenTest,
                         ::testing::Values(Kind::Interstitial, Kind::Rewarded),
                         [](const auto& info) {
                           // GoogleTest appends this to the test name, so the labels must be
                           // unique and may hold only letters, digits and underscores.
                           return info.param == Kind::Interstitial ? "Interstitial" : "Rewarded";
                         });

// ---- rewards ----

class RewardTest : public DisplayNetworkTest {
 protected:
  // The initialiser can use the network because base class members are constructed first.
  std::shared_ptr<RewardedAd> rewarded = net.create_rewarded_ad("unit-r");

  // Leaves the rewarded ad on screen since 1.5 with an empty recorder, so each test sees just what
  // happens from there. With the default duration of 1 s the show ends by itself at 2.5.
  void SetUp() override {
    DisplayNetworkTest::SetUp();
    listen(recorder, *rewarded);
    rewarded->load_ad(AdRequest::Builder().build());
    net.update(1.0);
    rewarded->show();
    net.update(1.5);
    recorder->heard.clear();
  }
};

TEST_F(RewardTest, AnInjectedRewardArrivesWithItsAmountAndType) {
  EXPECT_TRUE(net.inject_reward({"gems", 2.5}));
  EXPECT_TRUE(net.inject_reward({"coins", 1000}));
  // Still before the end at 2.5, so the rewards arrive in the order they were injected and no
  // "closed" joins them.
  net.update(1.6);
  EXPECT_THAT(recorder->heard, ElementsAre("reward 2.5 gems", "reward 1000 coins"));
  EXPECT_TRUE(net.showing()) << "a reward does not close the ad";
}

TEST_F(RewardTest, NoRewardCanBeInjectedWithoutARewardedAdShowing) {
  net.finish_showing(ShowOutcome::Skipped);
  // Finishing takes the ad off at once, so the reward is refused even though "closed" has not been
  // delivered yet.
  EXPECT_FALSE(net.inject_reward({"coins", 5}));

  auto interstitial = net.create_interstitial("unit-i");
  listen(recorder, *interstitial);
  interstitial->load_ad(AdRequest::Builder().build());
  net.update(2.0);
  interstitial->show();
  net.update(2.5);
  EXPECT_FALSE(net.inject_reward({"coins", 5}));
  // One more update, still within the interstitial's show, so that a reward accepted by mistake
  // would be heard.
  net.update(2.6);
  EXPECT_THAT(recorder->heard, ElementsAre("closed", "loaded", "opening"));
}

struct OutcomeCase {
  ShowOutcome outcome;
  std::optional<Reward> completion_reward;
  std::vector<std::string> heard;
};

TEST_F(RewardTest, TheOutcomeDecidesWhetherTheCompletionRewardIsPaid) {
  const std::vector<OutcomeCase> cases = {
      {ShowOutcome::Completed, Reward{"coins", 10}, {"reward 10 coins", "closed"}},
      {ShowOutcome::Completed, std::nullopt, {"closed"}},
      {ShowOutcome::Skipped, Reward{"coins", 10}, {"closed"}},
      {ShowOutcome::Failed, Reward{"coins", 10}, {"closed"}},
  };
  double now = 1.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name(c.outcome)));
    recorder->heard.clear();
    // The ad is already on screen when these settings change, so the network has to read the
    // outcome and the reward when the show ends, not when it opens.
    net.settings().outcome = c.outcome;
    net.settings().completion_reward = c.completion_reward;
    net.update(now += 1.0);  // the configured outcome ends it by itself after 1 s
    EXPECT_THAT(recorder->heard, ::testing::ElementsAreArray(c.heard));
    // Puts the same ad on screen again for the next row. In the first round the show ends at 2.5,
    // the reload is answered at that same time and the new show opens at about 2.6.
    rewarded->load_ad(AdRequest::Builder().build());
    net.update(now);
    rewarded->show();
    net.update(now += 0.1);
  }
}

TEST_F(RewardTest, TheShowingAdStillRewardsAfterItsHolderMovedOnToTheNext) {
  std::weak_ptr<RewardedAd> shown = rewarded;
  // As the ad manager does: the field now holds the next ad, the network the shown one.
  rewarded = net.create_rewarded_ad("unit-r");
  ASSERT_FALSE(shown.expired());
  net.inject_reward({"coins", 3});
  // Leaves the injected reward as the only one; a completed show would otherwise pay the
  // configured reward too.
  net.settings().completion_reward.reset();
  net.finish_showing(ShowOutcome::Completed);
  net.update(2.0);
  EXPECT_THAT(recorder->heard, ElementsAre("reward 3 coins", "closed"));
  EXPECT_TRUE(shown.expired()) << "the network lets go once the ad has closed";
}

TEST_F(RewardTest, AShowingAdWhoseSubscriberIsGoneEndsQuietly) {
  std::weak_ptr<DisplayRecorder> gone = recorder;
  recorder.reset();
  rewarded.reset();
  // Shows that neither the running ad nor its subscriptions own the recorder. The reward is still
  // accepted, as an ad is showing, but nobody is left to hear it.
  ASSERT_TRUE(gone.expired());
  EXPECT_TRUE(net.inject_reward({"coins", 3}));
  net.update(5.0);
  EXPECT_FALSE(net.showing());
}

}  // namespace
}  // namespace ads_test
