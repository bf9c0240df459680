#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRaycaster.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// scenes/layers.json: a canvas of sorting order 1 listed before two canvases of order 0, a
// disabled canvas and UI objects under no canvas at all.
class UiLayers : public ::testing::Test {
 protected:
  UiLayers() : h_(CONFETTI_TEST_DATA_DIR "/assets/ui_layers") { h_.load(0); }

  std::string hit(glm::vec2 at) {
    GameObject* o = UiRaycaster::topmost(h_.scene(), at);
    return o == nullptr ? "none" : o->name();
  }

  Harness h_;
};

TEST_F(UiLayers, DrawsCanvasesBySortingOrderThenSceneOrderParentsFirst) {
  std::vector<std::string> names;
  for (GameObject* o : UiRaycaster::draw_order(h_.scene())) names.push_back(o->name());
  const std::vector<std::string> expected{"Background", "Play",   "Label", "Shop",
                                          "Glass",      "Locked", "Late",  "Badge"};
  EXPECT_EQ(names, expected);
}

struct HitCase {
  const char* what;
  glm::vec2 at;
  const char* expected;
};

class UiHit : public UiLayers, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHit, PicksTheTopmostRaycastTarget) {
  EXPECT_EQ(hit(GetParam().at), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Points, UiHit,
    ::testing::Values(
        HitCase{"a higher sorting order wins over scene order", {150, 150}, "Badge"},
        HitCase{"a text label is no target: the button under it is", {250, 150}, "Play"},
        HitCase{"the far corner lies on the edge, inside", {300, 200}, "Play"},
        HitCase{"an image that is no raycast target lets presses through", {500, 150}, "Shop"},
        HitCase{
            "a button that cannot be pressed still covers what is beneath", {1100, 150}, "Locked"},
        HitCase{"an inactive object is not there", {800, 150}, "Background"},
        HitCase{"equal sorting orders draw in scene order", {1150, 650}, "Late"},
        HitCase{
            "a disabled canvas and objects under no canvas take nothing", {640, 360}, "Background"},
        HitCase{"outside every element", {-10, -10}, "none"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(UiLayers, AnObjectBeingDestroyedStopsCatchingAtOnce) {
  destroy(*h_.scene().find("Badge"));
  EXPECT_EQ(hit({150, 150}), "Play");
}

TEST_F(UiLayers, AnObjectShownLaterCatchesPresses) {
  h_.scene().find_path("MainCanvas/Hidden")->set_active(true);
  EXPECT_EQ(hit({800, 150}), "Hidden");
}

TEST_F(UiLayers, APressOnALabelClicksItsButton) {
  int clicks = 0;
  h_.scene().find("Play")->get_component<Button>()->add_listener([&] { ++clicks; });
  const glm::vec2 on_label{250, 150};
  h_.pointers().down(UiRaycaster::topmost(h_.scene(), on_label), 0, on_label.x, on_label.y);
  h_.frames(1);
  h_.pointers().up(UiRaycaster::topmost(h_.scene(), on_label), 0, on_label.x, on_label.y);
  h_.frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// scenes/transformed.json: a needle turned a quarter, a popup scaled to nothing and a card scaled
// twice with a child at its top-right corner, each about its pivot.
class UiTransformed : public ::testing::Test {
 protected:
  UiTransformed() : h_(CONFETTI_TEST_DATA_DIR "/assets/ui_layers") {
    h_.load_file("scenes/transformed.json");
  }
  bool on(const char* path, glm::vec2 at) {
    return UiGeometry::contains(*h_.scene().find_path(path), at);
  }
  Harness h_;
};

TEST_F(UiTransformed, ATurnedElementIsPressedWhereItIsDrawn) {
  EXPECT_TRUE(on("Canvas/Needle", {640, 400}));
  EXPECT_FALSE(on("Canvas/Needle", {680, 360}));
}

TEST_F(UiTransformed, AnElementScaledToNothingCatchesNothing) {
  EXPECT_FALSE(on("Canvas/Popup", {300, 300}));
  EXPECT_EQ(UiRaycaster::topmost(h_.scene(), {300, 300}), nullptr);
}

TEST_F(UiTransformed, ChildrenGrowWithTheirParentAboutItsPivot) {
  // The card spans 440..840 x 500..700 at twice its size; its corner box moves out with it.
  EXPECT_TRUE(on("Canvas/Card", {450, 510}));
  EXPECT_TRUE(on("Canvas/Card/Corner", {860, 720}));
  EXPECT_FALSE(on("Canvas/Card/Corner", {750, 660}));
  EXPECT_EQ(UiRaycaster::topmost(h_.scene(), {860, 720})->name(), "Corner");
}

TEST_F(UiTransformed, AnUntouchedElementMapsOntoItself) {
  h_.scene().find_path("Canvas/Needle")->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
  EXPECT_EQ(UiGeometry::to_canvas(*h_.scene().find_path("Canvas/Needle")), glm::mat3(1.0f));
}

}  // namespace
}  // namespace engine::test
