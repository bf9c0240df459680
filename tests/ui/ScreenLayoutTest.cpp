#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// A stretched canvas holding a 100 x 50 box anchored to the top-right corner, 20 px in, with a
// portrait layout that puts it at the bottom centre.
class ScreenLayout : public ::testing::Test {
 protected:
  ScreenLayout() {
    GameObject& canvas = h_.scene().create_object("Canvas");
    auto& root = canvas.add_component<RectTransform>();
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    GameObject& box = h_.scene().create_object("Box");
    box.set_parent(&canvas);
    box_ = &box.add_component<RectTransform>();
    box_->anchorMin = box_->anchorMax = box_->pivot = {1, 1};
    box_->anchoredPosition = {-20, -20};
    box_->sizeDelta = {100, 50};
    box_->portraitAnchorMin = box_->portraitAnchorMax = box_->portraitPivot = {0.5f, 0};
    box_->portraitPosition = {0, 30};
    box_->portraitSize = {300, 80};
  }
  void screen(float w, float h) {
    h_.engine().screen_width = w;
    h_.engine().screen_height = h;
  }

  Harness h_;
  RectTransform* box_ = nullptr;
};

void expect_rect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(ScreenLayout, AnEdgeAnchoredElementFollowsTheWindowsEdgeOnEveryShape) {
  screen(1280, 720);
  expect_rect(box_->canvas_rect(), 1160, 650, 100, 50);
  // 19.5:9 at the canvas height: 1560 canvas pixels wide, centred on the reference canvas.
  screen(2340, 1080);
  expect_rect(box_->canvas_rect(), 1280 + 140 - 120, 650, 100, 50);
  // 4:3: the canvas width fits and the window reaches 120 canvas pixels above and below.
  screen(1024, 768);
  expect_rect(box_->canvas_rect(), 1160, 720 + 120 - 70, 100, 50);
}

TEST_F(ScreenLayout, PortraitUsesTheSecondLayoutOnlyWhereOneIsGiven) {
  screen(720, 1280);
  const Rect screen_rect = RectTransform::screen_rect();
  EXPECT_FLOAT_EQ(screen_rect.width, 1280);
  EXPECT_NEAR(screen_rect.height, 1280 * 1280 / 720.0f, 0.01);
  // Without a portrait layout the box keeps its corner, now the window's top-right.
  expect_rect(box_->canvas_rect(), 1160, screen_rect.y + screen_rect.height - 70, 100, 50);
  box_->portrait = true;
  expect_rect(box_->canvas_rect(), 490, screen_rect.y + 30, 300, 80);
  screen(1280, 720);
  expect_rect(box_->canvas_rect(), 1160, 650, 100, 50);
}

// Portrait layouts are made for a canvas at least 4 high for 3 wide; a window nearer square
// keeps the landscape layout, which still fits it.
TEST_F(ScreenLayout, PortraitLayoutsBeginAtFourHighForThreeWide) {
  struct Case {
    float width, height;
    bool portrait;
  };
  const Case cases[] = {
      {720, 1280, true},   {768, 1024, true},  {1000, 1200, false},
      {1000, 1000, false}, {1280, 720, false},
  };
  box_->portrait = true;
  for (const Case& c : cases) {
    screen(c.width, c.height);
    EXPECT_EQ(RectTransform::screen_is_portrait(), c.portrait) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(box_->canvas_rect().width, c.portrait ? 300 : 100)
        << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine::test
