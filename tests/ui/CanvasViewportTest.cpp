/*
 * Checks how a 1280 x 720 canvas is fitted into a window: scaled evenly by the smaller of the two
 * ratios, centred, with bars in the space left over. The fit is built from the window size alone,
 * and points are then mapped through it in both directions. Sizes that cannot hold a canvas must
 * still give finite results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasViewport.h"

namespace engine::test {
namespace {

struct FitCase {
  const char* what;
  glm::vec2 window;
  float scale;
  glm::vec2 offset;  // canvas's lower-left corner in window pixels
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, ScalesEvenlyAndCentres) {
  const FitCase& c = GetParam();
  const CanvasViewport v = CanvasViewport::fit(c.window);
  EXPECT_FLOAT_EQ(v.scale(), c.scale) << c.what;
  EXPECT_FLOAT_EQ(v.offset().x, c.offset.x) << c.what;
  EXPECT_FLOAT_EQ(v.offset().y, c.offset.y) << c.what;
}

TEST_P(CanvasFit, WindowAndCanvasPointsMapBackAndForth) {
  const CanvasViewport v = CanvasViewport::fit(GetParam().window);
  for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(200, 650)}) {
    const glm::vec2 bottom_up = v.window_from_canvas(p);
    // window_from_canvas counts y up from the bottom, while canvas_from_window expects y down from
    // the top, so the point is flipped between the two calls.
    const glm::vec2 top_down{bottom_up.x, GetParam().window.y - bottom_up.y};
    const glm::vec2 back = v.canvas_from_window(top_down);
    EXPECT_NEAR(back.x, p.x, 1e-3) << GetParam().what;
    EXPECT_NEAR(back.y, p.y, 1e-3) << GetParam().what;
  }
}

// For the upright phone the width decides: 720 / 1280 = 0.5625. The canvas is then 720 * 0.5625 =
// 405 pixels high, and (1280 - 405) / 2 = 437.5 remain below it.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFit,
    ::testing::Values(FitCase{"reference size", {1280, 720}, 1, {0, 0}},
                      FitCase{"twice the size", {2560, 1440}, 2, {0, 0}},
                      FitCase{"half the size", {640, 360}, 0.5f, {0, 0}},
                      FitCase{"wider: bars left and right", {1920, 720}, 1, {320, 0}},
                      FitCase{"taller: bars above and below", {1280, 1024}, 1, {0, 152}},
                      FitCase{"a phone held upright", {720, 1280}, 0.5625f, {0, 437.5f}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(CanvasViewport, TheWindowsTopLeftPixelIsTheCanvasTopLeftCorner) {
  const CanvasViewport v = CanvasViewport::fit({2560, 1440});
  const glm::vec2 p = v.canvas_from_window({0, 0});
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 720);
}

TEST(CanvasViewport, AWideWindowReachesBeyondTheCanvasOnBothSides) {
  // The scale is 1 and the canvas starts 320 pixels in, so the window's left edge lies at -320 in
  // canvas units.
  const Rect r = CanvasViewport::fit({1920, 720}).window_in_canvas();
  EXPECT_FLOAT_EQ(r.x, -320);
  EXPECT_FLOAT_EQ(r.y, 0);
  EXPECT_FLOAT_EQ(r.width, 1920);
  EXPECT_FLOAT_EQ(r.height, 720);
}

TEST(CanvasViewport, AnEmptyOrBrokenWindowSizeGivesNoScaleAndNoNonsense) {
  // NAN fails every ordered comparison, so a check written as "size <= 0" alone would let it
  // through.
  for (const glm::vec2 size :
       {glm::vec2(0, 0), glm::vec2(1280, 0), glm::vec2(-5, 720), glm::vec2(NAN, 720)}) {
    const CanvasViewport v = CanvasViewport::fit(size);
    EXPECT_EQ(v.scale(), 0);
    const glm::vec2 p = v.canvas_from_window({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Without a usable scale the canvas's own width is reported, so no division by zero reaches
    // the caller.
    EXPECT_FLOAT_EQ(v.window_in_canvas().width, 1280);
  }
}

}  // namespace
}  // namespace engine::test
