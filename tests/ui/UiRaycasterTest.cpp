/*
 * Checks what the UI draws, in which order, and which object takes a press at a given point. Three
 * fixtures cover this: one loads a scene of layered canvases, one loads turned and scaled
 * elements, and one builds panels in code to see when a panel hides what lies behind it. Drawing
 * and picking are tested against each other's rules, since a press should go to what the player
 * sees on top. Most checks ask the raycaster directly, without running a frame, so its answers
 * must follow the scene as it is at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

  // Gives a name instead of a pointer so that a miss, "none", can stand in the same table as the
  // hits.
  std::string hit(glm::vec2 at) {
    GameObject* o = UiRaycaster::topmost(h_.scene(), at);
    return o == nullptr ? "none" : o->name();
  }

  Harness h_;
};

// Badge belongs to the canvas listed first in the scene, yet comes last because its sorting order
// is 1. Within a canvas a parent precedes its children, as Play does Label.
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

// UiLayers is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class UiHit : public UiLayers, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHit, PicksTheTopmostRaycastTarget) {
  EXPECT_EQ(hit(GetParam().at), GetParam().expected) << GetParam().what;
}

// The cases are named by index because their descriptions contain spaces, which gtest does not
// accept in test names.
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
  // No frame runs between the destroy and the pick, so an object awaiting removal has to be
  // skipped already. Play, which lies under Badge at this point, takes over.
  destroy(*h_.scene().find("Badge"));
  EXPECT_EQ(hit({150, 150}), "Play");
}

TEST_F(UiLayers, AnObjectShownLaterCatchesPresses) {
  // The same point gives Background in the table above while this object is inactive.
  h_.scene().find_path("MainCanvas/Hidden")->set_active(true);
  EXPECT_EQ(hit({800, 150}), "Hidden");
}

TEST_F(UiLayers, APressOnALabelClicksItsButton) {
  int clicks = 0;
  h_.scene().find("Play")->get_component<Button>()->add_listener([&] { ++clicks; });
  const glm::vec2 on_label{250, 150};
  // The target is looked up again for the release, as a real pointer would do. The label is no
  // raycast target, so both lookups yield the Play button, and press and release on one object
  // make one click.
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

// The two points lie equally far, 40, from (640, 360), one straight above and one to the right, so
// only a test that takes the rotation into account tells them apart.
TEST_F(UiTransformed, ATurnedElementIsPressedWhereItIsDrawn) {
  EXPECT_TRUE(on("Canvas/Needle", {640, 400}));
  EXPECT_FALSE(on("Canvas/Needle", {680, 360}));
}

// A zero scale has no inverse, so a point cannot be mapped back into the element; the answer must
// still be a plain no.
TEST_F(UiTransformed, AnElementScaledToNothingCatchesNothing) {
  EXPECT_FALSE(on("Canvas/Popup", {300, 300}));
  EXPECT_EQ(UiRaycaster::topmost(h_.scene(), {300, 300}), nullptr);
}

TEST_F(UiTransformed, ChildrenGrowWithTheirParentAboutItsPivot) {
  // The card spans 440..840 x 500..700 at twice its size; its corner box moves out with it.
  EXPECT_TRUE(on("Canvas/Card", {450, 510}));
  // This point is outside the card's own 440..840 x 500..700, so a child must be tested by itself
  // and not cut off at its parent's edges.
  EXPECT_TRUE(on("Canvas/Card/Corner", {860, 720}));
  EXPECT_FALSE(on("Canvas/Card/Corner", {750, 660}));
  EXPECT_EQ(UiRaycaster::topmost(h_.scene(), {860, 720})->name(), "Corner");
}

TEST_F(UiTransformed, AnUntouchedElementMapsOntoItself) {
  // This quaternion takes w first, so it is the identity and undoes the needle's turn. The mapping
  // is then compared exactly, with no tolerance.
  h_.scene().find_path("Canvas/Needle")->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
  EXPECT_EQ(UiGeometry::to_canvas(*h_.scene().find_path("Canvas/Needle")), glm::mat3(1.0f));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A HUD notice, then a panel whose backdrop is varied, with its title; a badge on a canvas above.
struct BackdropCase {
  const char* what;
  float alpha;
  bool raycast;
  glm::vec2 anchor_min, anchor_max;
  bool image_enabled;
  std::vector<std::string> shown;
};

class Backdrops : public ::testing::TestWithParam<BackdropCase> {
 protected:
  GameObject& ui(const char* name, GameObject* parent, glm::vec2 lo = {0.5f, 0.5f},
                 glm::vec2 hi = {0.5f, 0.5f}) {
    GameObject& o = h_.scene().create_object(name);
    if (parent != nullptr) o.set_parent(parent);
    auto& rt = o.add_component<RectTransform>();
    rt.anchorMin = lo;
    rt.anchorMax = hi;
    rt.pivot = {0.5f, 0.5f};
    // With equal anchors the element gets a fixed 300 x 80 box. With different ones the extra size
    // is zero, so it fills just the area between its anchors: {0, 0.5} to {1, 1} is the top half.
    rt.sizeDelta = lo == hi ? glm::vec2{300, 80} : glm::vec2{0, 0};
    return o;
  }
  GameObject& canvas(const char* name, int order) {
    GameObject& c = ui(name, nullptr, {0, 0}, {1, 1});
    c.add_component<Canvas>().sortingOrder = order;
    return c;
  }
  std::vector<std::string> shown() {
    std::vector<std::string> names;
    for (GameObject* o : UiRaycaster::shown(UiRaycaster::draw_order(h_.scene()))) {
      names.push_back(o->name());
    }
    return names;
  }
  Harness h_;
};

TEST_P(Backdrops, APanelOverTheWholeScreenHidesWhatItTakesThePressesOf) {
  const BackdropCase& c = GetParam();
  GameObject& hud = canvas("HUD", 0);
  ui("Notice", &hud);
  GameObject& panel = ui("Panel", &hud, c.anchor_min, c.anchor_max);
  auto& image = panel.add_component<Image>();
  image.color = {0, 0, 0, c.alpha};
  image.raycastTarget = c.raycast;
  image.set_enabled(c.image_enabled);
  ui("Title", &panel);
  ui("Badge", &canvas("Top", 1));
  // At 720x1280 the window spans 1280 canvas units across and 1280 * 1280 / 720, about 2276, up. A
  // stretched panel therefore has to be measured against the window, not against a fixed height of
  // 720.
  for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}}) {
    h_.engine().screen_width = screen.x;
    h_.engine().screen_height = screen.y;
    EXPECT_EQ(shown(), c.shown) << c.what << " at " << screen.x << "x" << screen.y;
  }
}

const std::vector<std::string> kAll{"HUD", "Notice", "Panel", "Title", "Top", "Badge"};
// HUD and Notice are drawn before the panel and drop out, even though HUD is its parent. Badge
// stays because its canvas is drawn later.
const std::vector<std::string> kFromPanel{"Panel", "Title", "Top", "Badge"};

INSTANTIATE_TEST_SUITE_P(
    Panels, Backdrops,
    ::testing::Values(
        BackdropCase{"a dimming panel", 0.72f, true, {0, 0}, {1, 1}, true, kFromPanel},
        BackdropCase{"half opaque is enough", 0.5f, true, {0, 0}, {1, 1}, true, kFromPanel},
        BackdropCase{"a see-through blocker", 0.3f, true, {0, 0}, {1, 1}, true, kAll},
        BackdropCase{"a fade that lets presses through", 1, false, {0, 0}, {1, 1}, true, kAll},
        BackdropCase{
            "a box in the middle of the screen", 1, true, {0.5f, 0.5f}, {0.5f, 0.5f}, true, kAll},
        BackdropCase{"a panel over the top half", 1, true, {0, 0.5f}, {1, 1}, true, kAll},
        BackdropCase{"a disabled backdrop", 1, true, {0, 0}, {1, 1}, false, kAll}),
    [](const auto& info) { return std::to_string(info.index); });

// This test shares the parameterised fixture but is not itself parameterised, so it must not call
// GetParam.
TEST_F(Backdrops, ThePanelOpenedLastHidesThePanelUnderIt) {
  GameObject& hud = canvas("HUD", 0);
  // Creation order is draw order among siblings, so Settings lies over Pause. Both are backdrops,
  // and the last one drawn decides what remains; once it is inactive, Pause takes that part.
  for (const char* name : {"Pause", "Settings"}) {
    ui(name, &hud, {0, 0}, {1, 1}).add_component<Image>().color = {0, 0, 0, 0.9f};
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"Settings"});
  h_.scene().find("Settings")->set_active(false);
  EXPECT_EQ(shown(), std::vector<std::string>{"Pause"});
}

}  // namespace
}  // namespace engine::test
