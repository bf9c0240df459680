// The career's fuel-for-video offer: its result handler, ready for a video that nothing plays yet.
#include <gtest/gtest.h>

#include "career/Level_Manager.h"
#include "career/VideoAdsRewardedButton.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace {

// Builds only the objects the button refers to, without loading a career scene. The pointers are
// borrowed from the scene inside the harness and are valid only as long as it lives.
class VideoAdsRewardedButtonTest : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::GameObject* offer = nullptr;
  engine::GameObject* not_ready = nullptr;
  engine::Image* gauge = nullptr;
  engine::Animator* blink = nullptr;
  VideoAdsRewardedButton* button = nullptr;

  void SetUp() override {
    engine::Log::set_quiet(true);
    offer = &h.scene().create_object("Offer");
    not_ready = &h.scene().create_object("NotReady");
    // Starts hidden, so that a test can tell when the notice is brought up.
    not_ready->set_active(false);
    engine::GameObject& tank = h.scene().create_object("FuelTank");
    // Gauge and warning sit on the same object, since Fuel_Tenk is the only link to the tank that
    // the button is given.
    gauge = &tank.add_component<engine::Image>();
    blink = &tank.add_component<engine::Animator>();
    button = &h.scene().create_object("Button").add_component<VideoAdsRewardedButton>();
    button->watch_Video_Penal = offer;
    button->Video_not_ready_Penal = not_ready;
    button->Fuel_Tenk = &tank;
    h.frames(1);
  }
};

// The gain is 0.2, capped at a full tank: 0.1 becomes 0.3, while 0.9 would reach 1.1 and stops at
// 1.0.
struct FillCase {
  float before;
  float after;
};

class FinishedVideoTest : public VideoAdsRewardedButtonTest,
                          public ::testing::WithParamInterface<FillCase> {};

TEST_P(FinishedVideoTest, AddsAFifthOfATank) {
  gauge->set_fill_amount(GetParam().before);
  // Watched is static and outlives each test, so it is first set to the opposite of the expected
  // result.
  Level_Manager::Watched = false;
  button->HandleShowResult(ShowResult::Finished);
  EXPECT_FLOAT_EQ(gauge->fill_amount(), GetParam().after);
  EXPECT_FALSE(offer->active_self());
  EXPECT_FALSE(blink->enabled());
  EXPECT_TRUE(h.logged("Video completed. User rewarded "));
  EXPECT_TRUE(Level_Manager::Watched);
  h.advance(1.5);  // the delayed HideNow is the component's own, and does nothing
  EXPECT_EQ(h.count_logged(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Gauge, FinishedVideoTest,
                         ::testing::Values(FillCase{0.1f, 0.3f}, FillCase{0.9f, 1.0f},
                                           FillCase{1.0f, 1.0f}));

TEST_F(VideoAdsRewardedButtonTest, FailedVideoShowsTheNoticeAfterATenth) {
  gauge->set_fill_amount(0.1f);
  Level_Manager::Watched = true;
  button->HandleShowResult(ShowResult::Failed);
  EXPECT_TRUE(h.logged("Video failed! No Internet Connection"));
  // Nothing has changed right after the call except the log. Closing the offer, showing the notice
  // and clearing Watched all come with the delayed step, between 0.05 s and 0.15 s.
  EXPECT_TRUE(Level_Manager::Watched);
  EXPECT_TRUE(offer->active_self());
  h.advance(0.05);
  EXPECT_FALSE(not_ready->active_self());
  h.advance(0.1);
  EXPECT_FALSE(offer->active_self());
  EXPECT_TRUE(not_ready->active_self());
  EXPECT_FLOAT_EQ(gauge->fill_amount(), 0.1f);
  EXPECT_FALSE(Level_Manager::Watched);
}

TEST_F(VideoAdsRewardedButtonTest, SkippedVideoOnlyWarns) {
  gauge->set_fill_amount(0.1f);
  button->HandleShowResult(ShowResult::Skipped);
  // Longer than the tenth of a second a failed video takes, so a panel switch started by mistake
  // would show.
  h.advance(0.5);
  EXPECT_TRUE(h.logged("Video was skipped."));
  EXPECT_TRUE(offer->active_self());
  EXPECT_FALSE(not_ready->active_self());
  EXPECT_FLOAT_EQ(gauge->fill_amount(), 0.1f);
  EXPECT_TRUE(blink->enabled());
}

TEST_F(VideoAdsRewardedButtonTest, OfferButtonsStartNoVideo) {
  button->AdVidShow();
  button->Adback();
  button->VideoTest();
  h.frames(2);
  EXPECT_TRUE(h.ads().requests().entries().empty());
  EXPECT_TRUE(offer->active_self());
  // No test code has set the gauge here, so 1.0 is simply the fill a new Image starts with.
  EXPECT_FLOAT_EQ(gauge->fill_amount(), 1.0f);
}

}  // namespace
