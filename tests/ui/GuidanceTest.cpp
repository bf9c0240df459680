#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/extras/GuideArrow.h"
#include "platform/extras/MinimapMarker.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// The arrow over the car and the stops it may point at.
class Guidance : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& car = h.scene().create_object("Car");
    car.transform().set_euler_angles({0, 90, 0});  // the arrow ignores the car's own heading
    pointer = &h.scene().create_object("Pointer");
    pointer->set_parent(&car);
    arrow = &car.add_component<GuideArrow>();
    arrow->pointer = pointer;
  }

  MinimapMarker& stop(const char* name, glm::vec3 at) {
    GameObject& o = h.scene().create_object(name);
    o.transform().set_position(at);
    return o.add_component<MinimapMarker>();
  }

  float pointing() const { return pointer->transform().euler_angles().y; }

  Harness h;
  GameObject* pointer = nullptr;
  GuideArrow* arrow = nullptr;
};

TEST_F(Guidance, PointsAtTheNearestStopThatShows) {
  MinimapMarker& far = stop("Far", {0, 0, -200});
  MinimapMarker& near = stop("Near", {30, 5, 30});
  h.frames(1);
  EXPECT_TRUE(pointer->active_self());
  EXPECT_NEAR(pointing(), 45.0f, 0.5f);  // north-east, whatever the height

  near.set_marker_active(false);  // a stop taken off the map no longer leads
  h.frames(1);
  EXPECT_NEAR(pointing(), 180.0f, 0.5f);
  EXPECT_EQ(MinimapMarker::nearest(h.scene(), {0, 0, 0}), &far);

  far.game_object().set_active(false);
  h.frames(1);
  EXPECT_FALSE(pointer->active_self());
  EXPECT_EQ(MinimapMarker::nearest(h.scene(), {0, 0, 0}), nullptr);
}

TEST_F(Guidance, HidesAtTheStopItself) {
  stop("Here", {3, 0, 2});
  h.frames(1);
  EXPECT_FALSE(pointer->active_self());
  arrow->transform().set_position({0, 0, -20});
  h.frames(1);
  EXPECT_TRUE(pointer->active_self());
}

}  // namespace
}  // namespace engine::test
