/*
 * Drives the simulated video network by hand, passing each update the time it should take as now.
 * Calls to initialise, load and show return without an answer; a following update delivers it to
 * the listener, which records it as a line of text in `heard`. The tests compare those lines with
 * what the network reports about itself. A placement must be loaded on an initialised network
 * before it can be shown, one show runs at a time, and it ends by its duration or by the overlay.
 * Listeners are held weakly, so the tests keep them alive themselves.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/SimulatedVideoNetwork.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kGameId = "1234567";
constexpr const char* kInterstitial = "Android_Interstitial";
constexpr const char* kRewarded = "Rewarded_Android";

// Public so that the tables' arrange steps can drive it.
class VideoNetworkTest : public AdTest {
 public:
  // One network serves all rows of a table, so the loops reset it between rows. Without that a row
  // would inherit the one before: a leftover show failure, for example, would stop the first video
  // of the "another showing" row from starting.
  SimulatedVideoNetwork net;
  std::shared_ptr<VideoRecorder> listener = std::make_shared<VideoRecorder>();

  // No listener is passed, so `heard` gets no line for the initialisation and tests can match the
  // list from the load onwards.
  void initialise(double at = 0.0) {
    net.initialise(kGameId, true);
    net.update(at);
  }
  // The time is a point on the network's clock, not a step. With no load delay set, the answer is
  // in `heard` when this returns.
  void load(const std::string& placement, double at) {
    net.load(placement, listener);
    net.update(at);
  }
  // The load must be answered before the show is asked for. The second update, at the same time,
  // starts the video, so its duration counts from `at`.
  void load_and_show(const std::string& placement, double at) {
    load(placement, at);
    net.show(placement, listener);
    net.update(at);
  }
};

// ---- initialisation ----

struct InitCase {
  std::string label;
  std::string game_id;
  // When empty, the outcome depends on the game id alone.
  std::optional<VideoInitError> failure;
  std::string heard;
  bool initialised;
};

TEST_F(VideoNetworkTest, InitialisationIsAnsweredByTheNextUpdate) {
  const std::vector<InitCase> cases = {
      {"ok", kGameId, std::nullopt, "OnInitializationComplete", true},
      {"empty id", "", std::nullopt, "OnInitializationFailed InvalidArgument", false},
      {"network fails", kGameId, VideoInitError::Internal, "OnInitializationFailed Internal",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    net.reset();
    listener->heard.clear();
    net.settings().init_failure = c.failure;
    net.initialise(c.game_id, false, listener);
    // Still false here: the state changes together with the answer, in the update below, and not
    // when the call is made.
    EXPECT_FALSE(net.is_initialised());
    EXPECT_THAT(listener->heard, IsEmpty()) << "no answer from inside the call";
    net.update(0.1);
    EXPECT_EQ(net.is_initialised(), c.initialised);
    EXPECT_THAT(listener->heard, ElementsAre(c.heard));
  }
}

TEST_F(VideoNetworkTest, EverySecondInitialisationIsAnsweredToItsOwnListener) {
  // Both the ad manager (no listener) and the loading controller initialise at start-up.
  net.initialise(kGameId, true);
  // Two initialisations now wait for the same update. The one without a listener leaves no trace,
  // so a single line is expected and not two.
  net.initialise(kGameId, true, listener);
  net.update(0.1);
  EXPECT_TRUE(net.is_initialised());
  EXPECT_THAT(listener->heard, ElementsAre("OnInitializationComplete"));
}

// ---- loading ----

struct LoadCase {
  std::string label;
  bool initialised;
  std::string placement;
  bool fill;
  std::optional<VideoLoadError> failure;
  // The line is the callback's name, the placement and, for a failure, the error. With an empty
  // placement nothing stands between the two spaces, hence the double space in that row.
  std::string heard;
};

TEST_F(VideoNetworkTest, ALoadIsAnsweredByHowTheNetworkStands) {
  const std::vector<LoadCase> cases = {
      {"loads", true, kRewarded, true, std::nullopt, "OnVideoAdLoaded Rewarded_Android"},
      {"not initialised", false, kRewarded, true, std::nullopt,
       "OnVideoAdFailedToLoad Rewarded_Android NotInitialised"},
      {"no placement", true, "", true, std::nullopt, "OnVideoAdFailedToLoad  InvalidArgument"},
      {"no fill", true, kRewarded, false, std::nullopt,
       "OnVideoAdFailedToLoad Rewarded_Android NoFill"},
      {"failure", true, kRewarded, true, VideoLoadError::NoConnection,
       "OnVideoAdFailedToLoad Rewarded_Android NoConnection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    net.reset();
    listener->heard.clear();
    // The uninitialised row skips this, and its load is still answered, with a failure, so a
    // caller is not left waiting.
    if (c.initialised) initialise();
    net.settings().fill = c.fill;
    net.settings().load_failure = c.failure;
    load(c.placement, 1.0);
    EXPECT_THAT(listener->heard, ElementsAre(c.heard));
  }
}

// No update comes between the two calls. The single update at 0.0 handles the initialisation first
// and then finds the network ready for the load.
TEST_F(VideoNetworkTest, ALoadAskedForWithTheInitialisationFindsTheNetworkReady) {
  net.initialise(kGameId, false);
  load(kInterstitial, 0.0);
  EXPECT_THAT(listener->heard, ElementsAre("OnVideoAdLoaded Android_Interstitial"));
}

// ---- showing ----

struct ShowRefusalCase {
  std::string label;
  // Takes the fixture as an argument, so the lambdas capture nothing and use its public helpers.
  std::function<void(VideoNetworkTest&)> arrange;
  std::string heard_last;
};

TEST_F(VideoNetworkTest, AShowThatCannotStartReportsWhy) {
  const std::vector<ShowRefusalCase> cases = {
      {"not initialised", [](VideoNetworkTest&) {},
       "OnVideoAdShowFailure Rewarded_Android NotInitialised"},
      {"not loaded", [](VideoNetworkTest& t) { t.initialise(); },
       "OnVideoAdShowFailure Rewarded_Android NotReady"},
      {"loaded elsewhere",
       [](VideoNetworkTest& t) {
         // Readiness is kept per placement: a loaded interstitial does not make the rewarded
         // placement ready.
         t.initialise();
         t.load(kInterstitial, 0.0);
       },
       "OnVideoAdShowFailure Rewarded_Android NotReady"},
      {"shown already",
       [](VideoNetworkTest& t) {
         // The video starts at 0.0 and is over by 5.0. Its load is used up by that show, so the
         // next show needs a new one.
         t.initialise();
         t.load_and_show(kRewarded, 0.0);
         t.net.update(5.0);
       },
       "OnVideoAdShowFailure Rewarded_Android NotReady"},
      {"failure",
       [](VideoNetworkTest& t) {
         t.initialise();
         t.load(kRewarded, 0.0);
         t.net.settings().show_failure = VideoShowError::NoConnection;
       },
       "OnVideoAdShowFailure Rewarded_Android NoConnection"},
      {"another showing",
       [](VideoNetworkTest& t) {
         t.initialise();
         // Keeps the interstitial on screen through the later update at 10.0. The rewarded video
         // is loaded as well, so the running show is the reason left for the refusal.
         t.net.settings().auto_finish = false;
         t.load_and_show(kInterstitial, 0.0);
         t.load(kRewarded, 0.0);
       },
       "OnVideoAdShowFailure Rewarded_Android AlreadyShowing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    net.reset();
    listener->heard.clear();
    c.arrange(*this);
    // Compared with the state after the refusal: a refused show must neither start a video nor end
    // the one that is running, as in the last row.
    const auto showing_before = net.showing();
    net.show(kRewarded, listener);
    net.update(10.0);
    // Looks at the last line alone, because some arrange steps leave load and start lines before
    // it.
    EXPECT_EQ(listener->heard.back(), c.heard_last);
    EXPECT_EQ(net.showing().has_value(), showing_before.has_value());
  }
}

struct OutcomeCase {
  ShowOutcome outcome;
  // An outcome of Failed still arrives as a completion, with the state Unknown, and not through
  // the show failure callback.
  std::string completion;
};

TEST_F(VideoNetworkTest, AShownVideoEndsAfterItsDurationWithTheConfiguredOutcome) {
  const std::vector<OutcomeCase> cases = {
      {ShowOutcome::Completed, "OnVideoAdShowComplete Rewarded_Android Completed"},
      {ShowOutcome::Skipped, "OnVideoAdShowComplete Rewarded_Android Skipped"},
      {ShowOutcome::Failed, "OnVideoAdShowComplete Rewarded_Android Unknown"},
  };
  initialise();
  // A start at 1.0 plus 2.0 ends at 3.0: the video is still up at 2.9 and gone at exactly 3.0, so
  // the end time itself counts as over.
  net.settings().show_duration = 2.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name(c.outcome)));
    listener->heard.clear();
    net.settings().outcome = c.outcome;
    load_and_show(kRewarded, 1.0);
    ASSERT_TRUE(net.showing());
    EXPECT_EQ(net.showing()->kind, ShowingKind::Video);
    EXPECT_EQ(net.showing()->unit, kRewarded);
    EXPECT_DOUBLE_EQ(net.showing()->started_at, 1.0);
    net.update(2.9);
    EXPECT_TRUE(net.showing());
    net.update(3.0);
    EXPECT_FALSE(net.showing());
    EXPECT_THAT(listener->heard, ElementsAre("OnVideoAdLoaded Rewarded_Android",
                                             "OnVideoAdShowStart Rewarded_Android", c.completion));
    // The next row starts at 1.0 again, behind the 3.0 reached here, so the network begins afresh
    // and gets its initialisation and duration again.
    net.reset();
    initialise();
    net.settings().show_duration = 2.0;
  }
}

TEST_F(VideoNetworkTest, AZeroDurationVideoStillShowsForOneFrame) {
  initialise();
  net.settings().show_duration = 0.0;
  load_and_show(kInterstitial, 1.0);
  EXPECT_TRUE(net.showing()) << "start and end in one frame would hide the video's time scale";
  // One frame at 60 frames per second after the start is enough to end it.
  net.update(1.0 + 1.0 / 60);
  EXPECT_FALSE(net.showing());
}

TEST_F(VideoNetworkTest, WithoutAutoFinishAVideoShowsUntilTheOverlayEndsIt) {
  initialise();
  net.settings().auto_finish = false;
  load_and_show(kRewarded, 1.0);
  // Far beyond the duration that ends a video elsewhere in these tests, so time alone does not
  // close this one.
  net.update(500.0);
  ASSERT_TRUE(net.showing());
  EXPECT_TRUE(net.click_showing());
  EXPECT_TRUE(net.finish_showing(ShowOutcome::Skipped));
  // The show is gone as soon as it is finished, although the listener has not been told yet.
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(listener->heard.back(), "OnVideoAdShowStart Rewarded_Android")
      << "click and completion come with the next update";
  // The same time again: the waiting callbacks need another update, not a later clock. They come
  // in the order the calls were made, click before completion.
  net.update(500.0);
  EXPECT_THAT(listener->heard,
              ElementsAre("OnVideoAdLoaded Rewarded_Android", "OnVideoAdShowStart Rewarded_Android",
                          "OnVideoAdShowClick Rewarded_Android",
                          "OnVideoAdShowComplete Rewarded_Android Skipped"));
  // With nothing showing, both calls report false and queue nothing.
  EXPECT_FALSE(net.finish_showing(ShowOutcome::Completed));
  EXPECT_FALSE(net.click_showing());
}

// ---- listeners that are gone or throw ----

struct GoneCase {
  std::string label;
  std::function<void(VideoNetworkTest&)> before_gone;
};

TEST_F(VideoNetworkTest, AListenerThatIsGoneIsSkippedAndTheNetworkGoesOn) {
  const std::vector<GoneCase> cases = {
      {"initialisation", [](VideoNetworkTest& t) { t.net.initialise(kGameId, true, t.listener); }},
      {"load",
       [](VideoNetworkTest& t) {
         t.initialise();
         t.net.load(kRewarded, t.listener);
       }},
      {"show",
       [](VideoNetworkTest& t) {
         t.initialise();
         t.load(kRewarded, 0.0);
         t.net.show(kRewarded, t.listener);
       }},
      {"mid-show",
       [](VideoNetworkTest& t) {
         t.initialise();
         t.load_and_show(kRewarded, 0.0);
         t.net.click_showing();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    net.reset();
    // The row before gave its recorder away, so each row needs a new one.
    listener = std::make_shared<VideoRecorder>();
    c.before_gone(*this);
    // The fixture is meant to be the sole owner. If the network kept a strong reference, the
    // recorder would survive the reset below and the assertion would stop the test.
    std::weak_ptr<VideoRecorder> gone = listener;
    listener.reset();
    ASSERT_TRUE(gone.expired());
    // The first update answers the waiting call with its listener gone; the second, at 10.0, lets
    // a video that did start run out.
    net.update(0.0);
    net.update(10.0);
    EXPECT_TRUE(net.is_initialised());
    EXPECT_FALSE(net.showing()) << "a show whose listener is gone still ends";
    EXPECT_THAT(logged_errors(), IsEmpty());
  }
}

TEST_F(VideoNetworkTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  initialise();
  auto second = std::make_shared<VideoRecorder>();
  // Names the callback that throws. Both loads are answered in the same update, the throwing
  // listener's first, so the second recorder shows that the exception did not cut the update
  // short.
  listener->throw_in = "OnVideoAdLoaded";
  net.load(kInterstitial, listener);
  net.load(kRewarded, second);
  net.update(1.0);
  EXPECT_THAT(second->heard, ElementsAre("OnVideoAdLoaded Rewarded_Android"));
  EXPECT_THAT(logged_errors(), ElementsAre(AllOf(HasSubstr("OnVideoAdLoaded"),
                                                 HasSubstr("boom in OnVideoAdLoaded"))));

  // The thrower's placement did load, and a throw from the start does not stop the show.
  listener->throw_in = "OnVideoAdShowStart";
  net.show(kInterstitial, listener);
  net.update(2.0);
  EXPECT_TRUE(net.showing());
  net.update(3.0);
  EXPECT_EQ(listener->heard.back(), "OnVideoAdShowComplete Android_Interstitial Completed");
  // One error from the load callback and one from the start callback; the completion adds none.
  EXPECT_EQ(logged_errors().size(), 2u);
}

/// Shows each placement from its own load callback, as the ad manager does.
class ShowsWhenLoaded : public VideoRecorder {
 public:
  // Keeps a reference, so the network must outlive this listener.
  explicit ShowsWhenLoaded(VideoNetwork& net) : net_(net) {}
  // Must be set once the shared pointer exists and before the first load, since a constructor
  // cannot supply it. It is weak so that the object does not keep itself alive.
  std::weak_ptr<ShowsWhenLoaded> self;
  void OnVideoAdLoaded(const std::string& placement) override {
    VideoRecorder::OnVideoAdLoaded(placement);
    net_.show(placement, self);
  }
  void OnVideoAdFailedToLoad(const std::string& placement, VideoLoadError error,
                             const std::string& message) override {
    // Asks again without a limit. If the network answered new requests within the same update,
    // this would loop forever.
    VideoRecorder::OnVideoAdFailedToLoad(placement, error, message);
    net_.load(placement, self);
  }

 private:
  VideoNetwork& net_;
};

TEST_F(VideoNetworkTest, CallsFromInsideACallbackAreAnsweredByALaterUpdate) {
  initialise();
  auto manager = std::make_shared<ShowsWhenLoaded>(net);
  manager->self = manager;
  net.load(kInterstitial, manager);
  net.update(1.0);
  EXPECT_THAT(manager->heard, ElementsAre("OnVideoAdLoaded Android_Interstitial"));
  net.update(1.1);
  EXPECT_EQ(manager->heard.back(), "OnVideoAdShowStart Android_Interstitial");
  // The request carries the time it was made, 1.0 inside the load callback, and not 1.1, when the
  // video started.
  EXPECT_DOUBLE_EQ(net.requests().entries().back().time, 1.0);

  net.update(3.0);
  EXPECT_EQ(manager->heard.back(), "OnVideoAdShowComplete Android_Interstitial Completed");

  // A listener that asks again on every failure gets one answer per frame, not a hang.
  net.settings().fill = false;
  manager->heard.clear();
  net.load(kRewarded, manager);
  // The clock stands still at 5.0 on purpose: the three answers come from three updates, not from
  // time passing.
  for (int frame = 1; frame <= 3; ++frame) net.update(5.0);
  EXPECT_THAT(manager->heard, ElementsAreArray(std::vector<std::string>(
                                  3, "OnVideoAdFailedToLoad Rewarded_Android NoFill")));
}

}  // namespace
}  // namespace ads_test
