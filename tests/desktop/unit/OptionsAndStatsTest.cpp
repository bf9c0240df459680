/*
 * Checks how the desktop program reads its command line and how it ranks recorded frame times.
 * Size texts go straight to parse_window_size, while whole command lines pass through a local
 * helper that builds an argv for DesktopOptions::parse. An empty result from parse means the
 * options were accepted; a value is a nonzero error code. The FrameStats tests add times in
 * milliseconds and then ask for percentiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/FrameStats.h"

namespace engine::desktop {
namespace {

struct SizeCase {
  const char* text;
  bool ok;
  glm::ivec2 size;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, ReadsWidthByHeightWithinSaneBounds) {
  // No accepted case yields 1x1, so a refused text that still wrote to the output would show up
  // below.
  glm::ivec2 size{1, 1};
  EXPECT_EQ(DesktopOptions::parse_window_size(GetParam().text, size), GetParam().ok)
      << GetParam().text;
  if (GetParam().ok) {
    EXPECT_EQ(size, GetParam().size);
  } else {
    EXPECT_EQ(size, glm::ivec2(1, 1)) << "a refused size leaves the old one";
  }
}

// 160x160 passes and 100x100 does not, so the lower bound lies above 100 and no higher than 160.
// The eleven-digit width does not fit a 32-bit int and must be refused, not wrapped. Cases are
// named by index because gtest allows only letters, digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowSize,
    ::testing::Values(SizeCase{"1280x720", true, {1280, 720}},
                      SizeCase{"800X600", true, {800, 600}}, SizeCase{"160x160", true, {160, 160}},
                      SizeCase{"1280", false, {}}, SizeCase{"x720", false, {}},
                      SizeCase{"1280x", false, {}}, SizeCase{"-1280x720", false, {}},
                      SizeCase{"1280x720x3", false, {}}, SizeCase{"100x100", false, {}},
                      SizeCase{"99999999999x720", false, {}}, SizeCase{"1280 x 720", false, {}},
                      SizeCase{"axb", false, {}}),
    [](const auto& info) { return std::to_string(info.index); });

// The program name goes in first, as argv[0], and before any pointer is taken: a later insert
// could move the strings and leave argv dangling. The pointers lead into the local copy of args
// and die with this call.
std::optional<int> parse(std::vector<std::string> args, DesktopOptions& options) {
  args.insert(args.begin(), "confetti-drive");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return options.parse(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopOptions, ReadsTheCommandLine) {
  DesktopOptions o;
  EXPECT_FALSE(parse({"--scene", "MainMenu", "--window", "640x480", "--frames", "30",
                      "--frame-stats", "--fullscreen", "--screenshot", "out.png"},
                     o));
  EXPECT_EQ(o.scene, "MainMenu");
  EXPECT_EQ(o.window, glm::ivec2(640, 480));
  EXPECT_EQ(o.frames, 30);
  EXPECT_TRUE(o.frame_stats && o.fullscreen);
  EXPECT_EQ(o.screenshot, "out.png");
}

TEST(DesktopOptions, WithoutASceneNoneIsChosen) {
  DesktopOptions o;
  EXPECT_FALSE(parse({}, o));
  EXPECT_FALSE(o.scene.has_value());
}

TEST(DesktopOptions, RefusesBadValuesWithAnErrorCode) {
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--window", "big"},
                                              {"--frames", "-3"},
                                              {"--script", "/no/such.scn"},
                                              {"--no-such-option"}}) {
    DesktopOptions o;
    const auto code = parse(bad, o);
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(code.has_value()) << bad[0];
    EXPECT_NE(*code, 0) << bad[0];
  }
}

TEST(FrameStats, PercentilesUseTheNearestRank) {
  FrameStats stats;
  EXPECT_EQ(stats.percentile(50), 0);
  // Added out of order, so the answer depends on sorting. With ten samples the 90th percentile is
  // rank 9, the 99th is 9.9 rounded up to rank 10, and 0 is held to rank 1.
  for (int ms : {9, 1, 8, 2, 7, 3, 6, 4, 5, 10}) stats.add(ms);
  EXPECT_EQ(stats.percentile(50), 5);
  EXPECT_EQ(stats.percentile(90), 9);
  EXPECT_EQ(stats.percentile(99), 10);
  EXPECT_EQ(stats.percentile(100), 10);
  EXPECT_EQ(stats.percentile(0), 1);
}

TEST(FrameStats, OneSlowFrameInAHundredIsTheNinetyNinthPercentile) {
  FrameStats stats;
  // Of 100 samples the 99th percentile is rank 99, still a 4. The second slow frame makes 101
  // samples, so 99.99 rounds up to rank 100, the first 40.
  for (int i = 0; i < 99; ++i) stats.add(4);
  stats.add(40);
  EXPECT_EQ(stats.percentile(99), 4);
  stats.add(40);
  EXPECT_EQ(stats.percentile(99), 40);
}

}  // namespace
}  // namespace engine::desktop
