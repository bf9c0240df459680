/*
 * Feeds the mixer clips whose samples reveal the read position or the gain, and checks the
 * interleaved stereo floats it produces. A test passes the full list of wanted voices to
 * set_voices, then pulls frames with mix. The mixer keeps its place in a clip between those calls,
 * telling voices apart by source address and starts by their count. The last test covers the step
 * before, where the interface click is turned into a voice request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/Mixer.h"
#include "platform/media/AudioClip.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSound.h"
#include "support/Harness.h"

namespace engine::desktop {
namespace {

// At 1000 frames a second one frame lasts a millisecond, so times convert to sample numbers at
// sight.
constexpr int kRate = 1000;

// A mono clip whose sample i is i / 32768, so that the output tells where in the clip it reads.
std::shared_ptr<AudioClip> ramp(int frames, int rate = kRate) {
  // Keep the length to 32768 frames or fewer: the largest 16-bit sample is 32767, and beyond it a
  // sample would no longer equal its index.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  return AudioClip::from_samples(std::move(samples), rate, 1);
}

std::shared_ptr<AudioClip> level(float value, int frames, int channels = 1) {
  // The value must lie within -1 to 1 to fit 16 bits. 0.5 becomes 16383, which plays as 0.49997,
  // hence the tolerances of 1e-3 in the tests.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels),
                                    static_cast<std::int16_t>(value * 32767));
  return AudioClip::from_samples(std::move(samples), kRate, channels);
}

// Position in the ramp clip that the left channel of stereo frame `i` reads.
float ramp_at(const std::vector<float>& out, int i) {
  return out[static_cast<std::size_t>(i) * 2] * 32768.0f;
}

struct MixerFixture : ::testing::Test {
  Mixer mixer{kRate};
  int source_tag = 0;  // its address identifies the one source of these tests

  VoiceRequest voice(std::shared_ptr<AudioClip> clip, std::uint32_t starts = 1) {
    VoiceRequest r;
    r.source = &source_tag;
    r.clip = std::move(clip);
    r.start_count = starts;
    return r;
  }
  std::vector<float> mix(int frames) {
    // The -9 is outside the range of sound, so a check for silence passes only if the mixer really
    // wrote zeros.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -9.0f);
    mixer.mix(out.data(), frames);
    return out;
  }
};

TEST_F(MixerFixture, APausedSourceResumesWhereItStopped) {
  VoiceRequest r = voice(ramp(1000));
  mixer.set_voices({r}, 1);
  mix(100);
  r.paused = true;
  mixer.set_voices({r}, 1);
  // 50 stereo frames are 100 floats, so indexes 0 and 99 are the first left and the last right
  // sample.
  const std::vector<float> held = mix(50);
  EXPECT_EQ(held[0], 0.0f);
  EXPECT_EQ(held[99], 0.0f);
  r.paused = false;
  mixer.set_voices({r}, 1);
  // Samples 0 to 99 were played before the pause, so 100 is next; had the pause used up the clip,
  // this would read 150.
  EXPECT_NEAR(ramp_at(mix(1), 0), 100, 0.01);
}

TEST_F(MixerFixture, PlayingAgainStartsFromTheBeginning) {
  mixer.set_voices({voice(ramp(1000), 1)}, 1);
  mix(300);
  // The source is the same but the start count has gone from 1 to 2. Carrying on from the earlier
  // mix would read sample 300.
  mixer.set_voices({voice(ramp(1000), 2)}, 1);
  EXPECT_NEAR(ramp_at(mix(1), 0), 0, 0.01);
}

TEST_F(MixerFixture, ASourceFirstSeenMidClipStartsWhereTheGameHasIt) {
  VoiceRequest r = voice(ramp(1000));
  // A quarter of a second at 1000 frames a second is sample 250.
  r.start_at = 0.25f;
  mixer.set_voices({r}, 1);
  EXPECT_NEAR(ramp_at(mix(1), 0), 250, 0.01);
}

TEST_F(MixerFixture, AClipEndsInSilenceUnlessItLoops) {
  VoiceRequest r = voice(ramp(10));
  mixer.set_voices({r}, 1);
  const std::vector<float> once = mix(15);
  EXPECT_NEAR(ramp_at(once, 9), 9, 0.01);
  EXPECT_EQ(once[12 * 2], 0.0f);
  EXPECT_EQ(mixer.sounding(), 0);

  r.loop = true;
  // The first start has played out, so a new count asks for another. Frame 12 then wraps round the
  // ten samples to sample 2.
  r.start_count = 2;
  mixer.set_voices({r}, 1);
  const std::vector<float> looped = mix(15);
  EXPECT_NEAR(ramp_at(looped, 12), 2, 0.01);
  EXPECT_EQ(mixer.sounding(), 1);
}

TEST_F(MixerFixture, ASourceLeftOutStops) {
  mixer.set_voices({voice(level(0.5f, 1000))}, 1);
  mix(10);
  // The list replaces the previous one, so a source missing from it is stopped without a separate
  // call.
  mixer.set_voices({}, 1);
  EXPECT_EQ(mix(5)[0], 0.0f);
}

struct GainCase {
  // The expected output is for a clip at level 0.5.
  float volume, master, expected;
};

class MixerGain : public MixerFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGain, SourceAndMasterVolumeScaleTheSound) {
  VoiceRequest r = voice(level(0.5f, 100));
  r.volume = GetParam().volume;
  mixer.set_voices({r}, GetParam().master);
  const std::vector<float> out = mix(4);
  EXPECT_NEAR(out[0], GetParam().expected, 1e-3);
  EXPECT_NEAR(out[1], GetParam().expected, 1e-3);
}

// Volumes are held between 0 and 1: 7 acts as 1 and -3 as 0. A volume that is not a number or a
// master that is infinite gives silence, so neither spreads into the output.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerGain,
                         ::testing::Values(GainCase{1, 1, 0.5f}, GainCase{0.5f, 1, 0.25f},
                                           GainCase{1, 0.5f, 0.25f}, GainCase{1, 0, 0},
                                           GainCase{NAN, 1, 0}, GainCase{7, 1, 0.5f},
                                           GainCase{1, -3, 0}, GainCase{1, INFINITY, 0}));

TEST_F(MixerFixture, VoicesAddUpAndLoudSumsBendBelowFullScale) {
  // Only the address matters: a distinct one makes the copied request a second voice instead of
  // the same one again.
  int other = 0;
  VoiceRequest a = voice(level(0.4f, 100));
  VoiceRequest b = a;
  b.source = &other;
  mixer.set_voices({a}, 1);
  EXPECT_NEAR(mix(1)[0], 0.4f, 1e-3);
  mixer.set_voices({a, b}, 1);
  const float two = mix(1)[0];
  // The plain sum is 0.8, and the bend brings it slightly lower, while a single voice at 0.4
  // passes unchanged. Three voices add up to 1.2 yet must stay under 1.
  EXPECT_GT(two, 0.75f);
  EXPECT_LT(two, 0.8f);
  VoiceRequest c = a;
  int third = 0;
  c.source = &third;
  mixer.set_voices({a, b, c}, 1);
  const float three = mix(1)[0];
  EXPECT_GT(three, two) << "louder stays louder";
  EXPECT_LT(three, 1.0f);
}

TEST_F(MixerFixture, AStereoClipKeepsItsSidesAndAMonoClipFillsBoth) {
  // Left and right samples alternate; 8192 / 32768 is 0.25.
  std::vector<std::int16_t> lr{8192, -8192, 8192, -8192};
  mixer.set_voices({voice(AudioClip::from_samples(lr, kRate, 2))}, 1);
  std::vector<float> out = mix(1);
  EXPECT_NEAR(out[0], 0.25f, 1e-3);
  EXPECT_NEAR(out[1], -0.25f, 1e-3);
}

TEST_F(MixerFixture, AClipOfAnotherRateIsResampled) {
  Mixer twice_as_fast{kRate * 2};
  VoiceRequest r = voice(ramp(100));
  twice_as_fast.set_voices({r}, 1);
  std::vector<float> out(20);
  twice_as_fast.mix(out.data(), 10);
  // Each output frame advances half a clip sample, so frame 1 falls between samples 0 and 1 and is
  // interpolated to 0.5, and frame 8 lands on sample 4.
  EXPECT_NEAR(ramp_at(out, 1), 0.5f, 0.01);
  EXPECT_NEAR(ramp_at(out, 8), 4.0f, 0.01);
}

TEST_F(MixerFixture, AnEmptyClipIsSkipped) {
  mixer.set_voices({voice(AudioClip::from_samples({}, kRate, 1))}, 1);
  EXPECT_EQ(mix(3)[0], 0.0f);
  EXPECT_EQ(mixer.sounding(), 0);
}

// The click runs on real time: a game paused to a standstill still clicks, each press starts
// the click again, and it falls silent once the clip has played.
TEST(UiClick, SoundsInRealTimeRestartsOnEachPressAndEnds) {
  test::Harness h;
  // With game time stopped, only real time can carry the click forward in the frames below.
  Time::set_time_scale(0);
  UiSound& ui = UiSound::of(h.engine());
  EXPECT_FALSE(Mixer::request_of(ui));
  ui.play_click();
  const auto first = Mixer::request_of(ui);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->clip->path(), UiSound::kClickClip);
  EXPECT_EQ(first->start_at, 0.0f);
  // Stops halfway through the clip, so the second press comes while the first click is still
  // sounding and its start must go back to 0.
  h.frames(1, first->clip->length() / 2);
  ui.play_click();
  const auto second = Mixer::request_of(ui);
  ASSERT_TRUE(second);
  // The changed count is what tells the mixer to start again.
  EXPECT_NE(second->start_count, first->start_count);
  EXPECT_EQ(second->start_at, 0.0f);
  // Slightly more than the whole clip, so that rounding cannot leave the click unfinished.
  h.frames(1, first->clip->length() * 1.01f);
  EXPECT_FALSE(Mixer::request_of(ui));
}

}  // namespace
}  // namespace engine::desktop
