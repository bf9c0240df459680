// The shared rewarded video: one at a time, the game frozen while it shows, one result per
// request, with the offer of the request that started it.
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/RewardedVideo.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace {

using engine::ads::RequestKind;
using engine::ads::ShowOutcome;
using engine::ads::VideoLoadError;
using engine::ads::VideoShowError;

class RewardedVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_quiet(true);
    engine::GameObject& owner = h.scene().create_object("Offers");
    video = &owner.add_component<RewardedVideo>();
    h.ads().video().initialise("1234567", true);
    h.frames(1);
  }
  RewardedVideo::Handler record() {
    return [this](ShowResult result, int offer) { results.emplace_back(result, offer); };
  }
  std::size_t requests(RequestKind kind) { return h.ads().requests().count(kind); }

  engine::test::Harness h;
  RewardedVideo* video = nullptr;
  std::vector<std::pair<ShowResult, int>> results;
};

struct EndCase {
  const char* name;
  void (*configure)(engine::ads::VideoSettings& settings);
  ShowResult result;
  bool shown;
};

class RewardedVideoEndTest : public RewardedVideoTest,
                             public ::testing::WithParamInterface<EndCase> {};

TEST_P(RewardedVideoEndTest, EachEndIsOneResultForTheOfferAsked) {
  GetParam().configure(h.ads().video().settings());
  engine::Time::set_time_scale(0.00001f);  // a paused level asks for the video
  ASSERT_TRUE(video->play(2, record()));
  EXPECT_TRUE(video->in_flight());
  h.frames(2);
  if (GetParam().shown) {
    ASSERT_TRUE(h.ads().video().showing());
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  }
  h.advance(1.5);
  EXPECT_FALSE(video->in_flight());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(GetParam().result, 2));
  // A video that ran resumes the game at full speed; one that never showed leaves it alone.
  EXPECT_EQ(engine::Time::time_scale(), GetParam().shown ? 1.0f : 0.00001f);
  h.advance(2.0);
  EXPECT_EQ(results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RewardedVideoEndTest,
    ::testing::Values(EndCase{"Completed", [](auto& s) { s.outcome = ShowOutcome::Completed; },
                              ShowResult::Finished, true},
                      EndCase{"Skipped", [](auto& s) { s.outcome = ShowOutcome::Skipped; },
                              ShowResult::Skipped, true},
                      EndCase{"EndedUnknown", [](auto& s) { s.outcome = ShowOutcome::Failed; },
                              ShowResult::Failed, true},
                      EndCase{"NoFill", [](auto& s) { s.fill = false; }, ShowResult::Failed, false},
                      EndCase{"LoadError",
                              [](auto& s) { s.load_failure = VideoLoadError::NoConnection; },
                              ShowResult::Failed, false},
                      EndCase{"ShowError",
                              [](auto& s) { s.show_failure = VideoShowError::Internal; },
                              ShowResult::Failed, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A second request while the first video loads, or while it shows, is refused: one load, one
// show, and the one result carries the first request's offer.
TEST_F(RewardedVideoTest, OneVideoAtATime) {
  h.ads().video().settings().load_delay = 0.5;
  ASSERT_TRUE(video->play(0, record()));
  EXPECT_FALSE(video->play(2, record()));
  h.advance(0.6);
  ASSERT_TRUE(h.ads().video().showing());
  EXPECT_FALSE(video->play(1, record()));
  h.advance(1.5);
  EXPECT_EQ(requests(RequestKind::VideoLoad), 1u);
  EXPECT_EQ(requests(RequestKind::VideoShow), 1u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(ShowResult::Finished, 0));
  // Over: the next request plays.
  EXPECT_TRUE(video->play(1, record()));
  h.advance(2.0);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], std::make_pair(ShowResult::Finished, 1));
}

TEST_F(RewardedVideoTest, AVideoNoLongerWantedIsNotShown) {
  bool wanted = true;
  h.ads().video().settings().load_delay = 0.5;
  ASSERT_TRUE(video->play(0, record(), [&] { return wanted; }));
  wanted = false;
  h.advance(1.0);
  EXPECT_EQ(requests(RequestKind::VideoShow), 0u);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(video->in_flight());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

// The result handler may ask for the next video at once.
TEST_F(RewardedVideoTest, TheHandlerMayPlayAgain) {
  int plays = 0;
  RewardedVideo::Handler again = [&](ShowResult, int) {
    if (++plays < 2) {
      EXPECT_TRUE(video->play(0, again));
    }
  };
  ASSERT_TRUE(video->play(0, again));
  h.advance(4.0);
  EXPECT_EQ(plays, 2);
}

TEST_F(RewardedVideoTest, OfFindsOrAddsTheOwnersComponent) {
  engine::GameObject& other = h.scene().create_object("Other");
  auto& owner = other.add_component<engine::Behaviour>();
  RewardedVideo& added = RewardedVideo::of(owner);
  EXPECT_EQ(&RewardedVideo::of(owner), &added);
  EXPECT_EQ(&RewardedVideo::of(*video), video);
}

}  // namespace
