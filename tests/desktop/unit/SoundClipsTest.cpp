/*
 * Checks the game's real sound files, not made-up samples. The fixture points Assets at the asset
 * directory and lists the .wav files under its audio folder, so a newly added clip is tested
 * without touching this code. Each clip is held to one format, a minimum length and a minimum
 * loudness, and the two looped clips also to a smooth join.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/media/AudioClip.h"

namespace engine::desktop {
namespace {

// The clips tools/make_sounds writes into the game's assets.
class SoundClips : public ::testing::Test {
 protected:
  void SetUp() override { Assets::set_root(CONFETTI_ASSETS_DIR); }
  // Names come without their extension, the form Assets::get is given below. They are sorted
  // because directory order is unspecified.
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(CONFETTI_ASSETS_DIR "/audio")) {
      if (entry.path().extension() == ".wav") out.push_back(entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SoundClips, EveryClipLoadsAndIsAudible) {
  const std::vector<std::string> clips = names();
  // Without these names an empty directory would pass, as the loop below would have nothing to
  // check.
  for (const char* needed : {"horn", "click", "engine", "coins", "level_complete", "level_fail"}) {
    EXPECT_NE(std::find(clips.begin(), clips.end(), needed), clips.end()) << needed;
  }
  for (const std::string& name : clips) {
    SCOPED_TRACE(name);
    const auto clip = Assets::get<AudioClip>("audio/" + name);
    EXPECT_EQ(clip->sample_rate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.02f);
    int peak = 0;
    for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000) << "too quiet to hear";
  }
}

// A looping clip must end where it starts, or every turn of the loop clicks.
TEST_F(SoundClips, LoopedClipsJoinWithoutAJump) {
  for (const char* name : {"engine", "menu_music"}) {
    SCOPED_TRACE(name);
    const auto& s = Assets::get<AudioClip>(std::string("audio/") + name)->samples();
    ASSERT_GT(s.size(), 2u);
    // Subtracted as int, because two 16-bit samples can differ by up to 65535.
    EXPECT_LT(std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back())), 2000);
  }
}

}  // namespace
}  // namespace engine::desktop
