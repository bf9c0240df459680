#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/ActiveLamp.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// A light button's lamp over the car's first light of its group.
class Lamp : public ::testing::Test {
 protected:
  void SetUp() override {
    light = &h.scene().create_object("HeadLight");
    light->set_active(false);
    GameObject& strip = h.scene().create_object("Lamp");
    image = &strip.add_component<Image>();
    lamp = &strip.add_component<ActiveLamp>();
    lamp->watch = light;
  }
  Harness h;
  GameObject* light = nullptr;
  Image* image = nullptr;
  ActiveLamp* lamp = nullptr;
};

TEST_F(Lamp, ShowsWhetherTheLightIsOn) {
  h.frames(1);
  EXPECT_EQ(image->color, lamp->offColor);
  light->set_active(true);
  h.frames(1);
  EXPECT_EQ(image->color, lamp->onColor);
  lamp->watch = {};
  h.frames(1);
  EXPECT_EQ(image->color, lamp->offColor);
}

// Indicators blink on real time, so a paused game's crawl still shows them blinking.
TEST_F(Lamp, BlinksOnRealTimeWhenAskedTo) {
  lamp->blinkSeconds = 0.4f;
  light->set_active(true);
  EXPECT_TRUE(lamp->lit(0.1));
  EXPECT_FALSE(lamp->lit(0.5));
  EXPECT_TRUE(lamp->lit(0.9));
  h.engine().time_scale = 0.00001f;
  int changes = 0;
  Color last = image->color;
  for (int i = 0; i < 120; ++i) {
    h.frames(1);
    if (!(image->color == last)) ++changes;
    last = image->color;
  }
  EXPECT_GE(changes, 4);  // two seconds at 0.4 s per half-blink
  light->set_active(false);
  EXPECT_FALSE(lamp->lit(0.1));
}

}  // namespace
}  // namespace engine::test
