#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/AdsScript.h"
#include "career/Level_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace career::test {

using engine::GameObject;
using engine::test::Harness;

/// Scenes of the build list by index.
inline constexpr int kMainMenu = 1;
inline constexpr int kCareerScene = 2;

/// The real career scene, opened at a stored level, one frame in (its start has run). With
/// `with_ads` the start-up scene runs first, so that the ad manager serves the level.
class CareerScene {
 public:
  explicit CareerScene(int level, int unlocked = 0, bool with_ads = false) {
    if (with_ads) {
      h.prefs().set_string("Policy", "Y");  // consent given: the start-up goes straight on
      h.load(0);
      h.frames(2);
      EXPECT_NE(AdsScript::instance, nullptr);
    }
    h.prefs().set_int("Level", level);
    h.prefs().set_int("unlock_levels", unlocked);
    h.load(kCareerScene);
    h.frames(1);
  }

  Harness h;

  Level_Manager& manager() { return *h.find<Level_Manager>(); }
  GameObject& car() { return h.at("Limousine"); }
  engine::Image& gauge() { return *h.at("HUD/FuelTank/Gauge").get_component<engine::Image>(); }
  float fuel() { return gauge().fill_amount(); }
  void set_fuel(float fill) { gauge().set_fill_amount(fill); }
  bool shown(std::string_view path) { return h.at(path).active_in_hierarchy(); }
  bool kinematic() { return car().get_component<engine::Rigidbody>()->is_kinematic(); }
  /// Plays the opening: the car is the player's from here.
  void drive_off() { h.advance(8.1); }

  /// The car's body enters the trigger at `path`, as a physics step reports it.
  void enter(std::string_view path) {
    engine::Collider* car_box = car().get_component<engine::Collider>();
    engine::Collider* box = h.at(path).get_component<engine::Collider>();
    ASSERT_NE(box, nullptr) << path << " has no collider";
    engine::PhysicsWorld::current()->send_trigger(engine::PhysicsEventKind::TriggerEnter, *car_box,
                                                  *box);
  }
  /// Burns fuel frame by frame until the object at `path` shows (at most `limit` seconds); false
  /// when it never does.
  bool burn_until_shown(std::string_view path, double limit) {
    Level_Manager::isEngineStart = true;
    for (int frame = 0; frame < limit * 60 && !shown(path); ++frame) h.frames(1);
    Level_Manager::isEngineStart = false;
    return shown(path);
  }
  /// How many level-end ads were asked for: "BottomLeft" banners, and interstitials (shown, or
  /// the video network's fall-back loaded).
  int bottom_left_banners() {
    int n = 0;
    for (const auto& r : h.ads().requests().entries()) {
      n += r.kind == engine::ads::RequestKind::Banner &&
           r.position == engine::ads::AdPosition::BottomLeft;
    }
    return n;
  }
  int level_end_interstitials() {
    const auto& log = h.ads().requests();
    return static_cast<int>(log.count(engine::ads::RequestKind::InterstitialShow) +
                            log.count(engine::ads::RequestKind::VideoLoad, "Android_Interstitial"));
  }
  /// Fuel burns for `seconds`, as with the accelerator held.
  void burn(double seconds) {
    Level_Manager::isEngineStart = true;
    h.advance(seconds);
    Level_Manager::isEngineStart = false;
  }
};

}  // namespace career::test
