/*
 * Checks that player settings survive bad stored values and that each button of the settings panel
 * changes its text, the store and the running game together. The plain tests write the store first
 * and then read it back or start a dashboard from it. The Settings fixture builds a small
 * dashboard and a panel in one scene, runs a frame, and then calls the panel's methods directly,
 * with no pointer input and no further frames, so their effects have to be immediate.
 */
#include <gtest/gtest.h>

#include "platform/app/HandedLayout.h"
#include "platform/app/PlayerSettings.h"
#include "platform/app/SettingsPanel.h"
#include "platform/core/Engine.h"
#include "platform/media/QualityTier.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Whatever the store holds, the settings come back within range.
TEST(PlayerSettings, StoredValuesReadBackWithinRange) {
  struct Case {
    int volume, steering, left;
    int want_volume;
    SteeringMode want_steering;
    bool want_left;
  };
  // Volume is clamped to 0..10: -3 gives 0 and 99 gives 10. Steering is not clamped but falls
  // back, so both 5 and -1 give Arrows. Only a stored 1 means left-handed; 2 reads as false.
  for (const Case& c :
       {Case{7, 1, 1, 7, SteeringMode::Wheel, true}, Case{-3, 2, 0, 0, SteeringMode::Tilt, false},
        Case{99, 5, 2, 10, SteeringMode::Arrows, false},
        Case{10, -1, 1, 10, SteeringMode::Arrows, true}}) {
    Harness h;
    h.prefs().set_int(PlayerSettings::kVolumePref, c.volume);
    h.prefs().set_int(PlayerSettings::kSteeringPref, c.steering);
    h.prefs().set_int(PlayerSettings::kLeftHandedPref, c.left);
    const PlayerSettings s = PlayerSettings::read(h.prefs());
    EXPECT_EQ(s.volume, c.want_volume) << c.volume;
    EXPECT_EQ(s.steering, c.want_steering) << c.steering;
    EXPECT_EQ(s.left_handed, c.want_left) << c.left;
  }
  // An untouched store has to give full volume, not the 0 that a missing integer could be taken
  // for.
  Harness fresh;
  const PlayerSettings s = PlayerSettings::read(fresh.prefs());
  EXPECT_EQ(s.volume, PlayerSettings::kVolumeSteps) << "absent: full volume";
  EXPECT_EQ(s.steering, SteeringMode::Arrows);
  EXPECT_FALSE(s.left_handed);
}

// The panel over a dashboard with a pedal at the bottom right and pause at the top right.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& dash = h.scene().create_object("Dashboard");
    dash.add_component<RectTransform>();
    pedal = &child(dash, "Pedal", {1, 0}, {-40, 40});
    pause = &child(dash, "Pause", {1, 1}, {-24, -24});
    dash.add_component<HandedLayout>();
    GameObject& p = h.scene().create_object("SettingsPanel");
    panel = &p.add_component<SettingsPanel>();
    for (Ref<Text>* field :
         {&panel->volumeText, &panel->steeringText, &panel->qualityText, &panel->handText}) {
      *field = &h.scene().create_object("Value").add_component<Text>();
    }
    // The four texts have to be wired before this frame, since tests expect values such as "100%"
    // in them before any button is used.
    h.frames(1);
  }

  // Anchor and pivot share one corner and the offset is measured from it, so {-40, 40} at {1, 0}
  // means 40 in from the right edge and 40 up from the bottom.
  RectTransform& child(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at) {
    GameObject& o = h.scene().create_object(name);
    o.set_parent(&parent);
    auto& rt = o.add_component<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = at;
    return rt;
  }

  Harness h;
  RectTransform* pedal = nullptr;
  RectTransform* pause = nullptr;
  SettingsPanel* panel = nullptr;
};

TEST_F(Settings, VolumeStepsByTenthsWithinRangeAndIsStoredAndApplied) {
  EXPECT_EQ(panel->volumeText->text, "100%");
  // The volume is already at the top step, so one more step up must change nothing.
  panel->volume_up();
  EXPECT_EQ(panel->volumeText->text, "100%");
  for (int i = 0; i < 3; ++i) panel->volume_down();
  EXPECT_EQ(panel->volumeText->text, "70%");
  EXPECT_EQ(h.prefs().get_int(PlayerSettings::kVolumePref), 7);
  EXPECT_FLOAT_EQ(h.engine().player_volume, 0.7f);
  // Twelve steps down from 7 pass zero by five; the volume has to stop at 0 and not go negative or
  // wrap round.
  for (int i = 0; i < 12; ++i) panel->volume_down();
  EXPECT_EQ(panel->volumeText->text, "0%");
  EXPECT_EQ(h.engine().player_volume, 0.0f);
}

TEST_F(Settings, SteeringCyclesThroughTheModesAndSetsTheSwitches) {
  EXPECT_EQ(panel->steeringText->text, "Arrows");
  panel->next_steering();
  EXPECT_EQ(panel->steeringText->text, "Steering wheel");
  EXPECT_TRUE(VehicleController::steeringWheel);
  EXPECT_FALSE(VehicleController::tiltSteering);
  panel->next_steering();
  EXPECT_EQ(panel->steeringText->text, "Tilt");
  EXPECT_TRUE(VehicleController::tiltSteering);
  EXPECT_FALSE(VehicleController::steeringWheel);
  // The third step wraps from Tilt back to Arrows, which has no switch of its own: it is the state
  // where both are off, stored as 0.
  panel->next_steering();
  EXPECT_FALSE(VehicleController::tiltSteering || VehicleController::steeringWheel);
  EXPECT_EQ(h.prefs().get_int(PlayerSettings::kSteeringPref), 0);
}

TEST_F(Settings, QualityIsStoredForTheRenderer) {
  EXPECT_EQ(panel->qualityText->text, "Auto");
  panel->next_quality();
  EXPECT_EQ(stored_quality_tier(h.prefs()), QualityTier::Low);
  EXPECT_EQ(panel->qualityText->text, "Low");
  panel->next_quality();
  EXPECT_EQ(stored_quality_tier(h.prefs()), QualityTier::High);
}

TEST_F(Settings, TheLeftHandMirrorsTheBottomControlsAndTheRightHandRestoresThem) {
  // Mirroring turns the horizontal anchor and pivot from 1 to 0 and negates the horizontal offset,
  // -40 to 40, while the vertical values stay. Changing only some of these would push the pedal
  // off the edge.
  panel->next_hand();
  EXPECT_EQ(panel->handText->text, "Pedals left");
  EXPECT_EQ(pedal->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(pedal->pivot, glm::vec2(0, 0));
  EXPECT_EQ(pedal->anchoredPosition, glm::vec2(40, 40));
  EXPECT_EQ(pause->anchorMin, glm::vec2(1, 1)) << "the top corners stay";
  panel->next_hand();
  EXPECT_EQ(pedal->anchorMin, glm::vec2(1, 0));
  EXPECT_EQ(pedal->anchoredPosition, glm::vec2(-40, 40));
}

// A dashboard that starts in a later scene takes the stored hand.
TEST(HandedLayoutAlone, StartsAsTheStoreSays) {
  Harness h;
  // The hand is stored before the layout component exists, and no panel is in the scene, so the
  // component has to read the store by itself in its first frame.
  h.prefs().set_int(PlayerSettings::kLeftHandedPref, 1);
  GameObject& dash = h.scene().create_object("Dashboard");
  dash.add_component<RectTransform>();
  GameObject& pedal = h.scene().create_object("Pedal");
  pedal.set_parent(&dash);
  auto& rt = pedal.add_component<RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 0};
  rt.anchoredPosition = {-190, 40};
  dash.add_component<HandedLayout>();
  h.frames(1);
  EXPECT_EQ(rt.anchorMax, glm::vec2(0, 0));
  EXPECT_EQ(rt.anchoredPosition, glm::vec2(190, 40));
}

}  // namespace
}  // namespace engine::test
