#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ScreenProbe.h"
#include "desktop/AdOverlay.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

// Every scene, in every moment that shows a banner, on every shape of phone screen: no text the
// player must read (timer, "Chances", fuel, coins, objective, titles, captions) lies under the
// banner. Banners are those the scene really asks the networks for at that moment, or the one a
// scene without banners of its own inherits from the menu.
namespace engine::test {
namespace {

using desktop::AdOverlay;

struct Shape {
  const char* name;
  float width, height;
};

constexpr Shape kShapes[] = {
    {"16:9", 1280, 720},
    {"19.5:9", 2340, 1080},
    {"4:3", 1024, 768},
    {"portrait", 720, 1280},
};

// A moment of a scene: how to get there, and the panels that show with the same banner (shown
// one at a time, the way the game shows them).
struct Moment {
  const char* what;
  std::function<void(Harness&)> reach;
  std::vector<const char*> panels;
};

struct SceneCase {
  const char* scene;
  std::vector<Moment> moments;
};

std::vector<std::string> texts_under_banners(Harness& h, const std::string& where) {
  const std::vector<GameObject*> order = visible_ui(h.scene());
  const Rect window = RectTransform::screen_rect();
  std::vector<std::string> faults;
  for (const ads::BannerOnScreen& banner : h.ads().display().banners_on_screen()) {
    const Rect b = AdOverlay::banner_rect(banner, window);
    for (const GameObject* object : order) {
      const auto* text = object->get_component<Text>();
      if (text == nullptr || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
      const Rect box = object->get_component<RectTransform>()->canvas_rect();
      if (overlaps(ink_rect(*text, box), b)) {
        faults.push_back(
            fmt::format("{}: \"{}\" ({}) lies under a banner", where, text->text, object->path()));
      }
    }
  }
  return faults;
}

void set_shape(Harness& h, const Shape& shape) {
  h.engine().screen_width = shape.width;
  h.engine().screen_height = shape.height;
}

void press(Harness& h, const char* path) {
  h.press(h.at(path));
}

// A run begins at the start-up scene, whose ad manager serves every later scene.
void boot(Harness& h) {
  h.load(0);
  h.frames(2);
  press(h, "/Canvas/PolicyPanel/AcceptButton");
  h.advance(5.5);
  h.frames(3);
}

// Scenes with no banner of their own are entered from the menu, whose banner stays up.
std::function<void(Harness&)> from_menu(int scene, bool loading_banner) {
  return [=](Harness& h) {
    if (loading_banner) press(h, "/Canvas/CareerPanel/Levels/Level1");
    h.load(scene);
    h.frames(3);
  };
}

std::vector<SceneCase> scene_cases() {
  return {
      {"start-up",
       {{"loading after consent",
         [](Harness& h) {
           h.frames(2);
           press(h, "/Canvas/PolicyPanel/AcceptButton");
         },
         {}}}},
      {"menu",
       {{"menu",
         [](Harness& h) { h.frames(1); },
         {"/Canvas/MainPanel", "/Canvas/ModePanel", "/Canvas/CareerPanel",
          "/Canvas/ParkingLotPanel", "/Canvas/StreetParkingPanel", "/Canvas/GaragePanel",
          "/Canvas/MoreModesPanel", "/Canvas/WatchVideoForCoinsPanel", "/Canvas/VideoNotAvailable",
          "/Canvas/SettingsPanel"}},
        {"loading a level",
         [](Harness& h) { press(h, "/Canvas/CareerPanel/Levels/Level1"); },
         {}}}},
      {"career",
       {{"driving",
         [](Harness& h) { h.advance(8.5); },
         {"/HUD/TankFull", "/HUD/WellDone", "/HUD/Congratulation", "/HUD/HappyMarriage",
          "/HUD/CollisionAlert", "/HUD/OutOfFuel", "/HUD/FuelBar"}},
        {"paused",
         [](Harness& h) {
           h.advance(8.5);
           press(h, "/Dashboard/Pause");
         },
         {"/HUD/PausePanel", "/HUD/FailPanel", "/HUD/CompletePanel", "/HUD/WatchVideo",
          "/HUD/VideoNotAvailable", "/HUD/SettingsPanel"}},
        {"leaving",
         [](Harness& h) {
           h.advance(8.5);
           press(h, "/Dashboard/Pause");
           press(h, "/HUD/PausePanel/Home");
         },
         {}}}},
      {"parking",
       {{"intro", [](Harness& h) { h.frames(3); }, {}},
        {"driving",
         [](Harness& h) {
           h.frames(3);
           press(h, "/CutScenes/CutScene_00/IntroCanvas/SkipButton");
           h.advance(1.0);  // the fade from the intro to the drive
           press(h, "/Canvas/StartEngineButton");
         },
         {"/Canvas/CollisionAlert", "/Canvas/TaskCompleteMsg"}},
        {"paused",
         [](Harness& h) {
           h.frames(3);
           h.at("/Dashboard/Pause").get_component<Button>()->click();
           h.frames(2);
         },
         {"/Canvas/PausePanel", "/Canvas/FailPanel", "/Canvas/ChanceRewardedPenal",
          "/Canvas/CompletePenal", "/Canvas/SettingsPanel"}},
        {"leaving",
         [](Harness& h) {
           h.frames(3);
           h.at("/Dashboard/Pause").get_component<Button>()->click();
           h.frames(2);
           h.at("/Canvas/PausePanel/Home").get_component<Button>()->click();
           h.frames(2);
         },
         {}}}},
      {"routes",
       {{"under the menu's banner",
         from_menu(4, false),
         {"/HUD/Fail", "/HUD/Compelete", "/HUD/PausePanel", "/HUD/SettingsPanel"}},
        {"under the loading banner",
         from_menu(4, true),
         {"/HUD/PausePanel", "/HUD/SettingsPanel"}}}},
      {"timed parking menu", {{"under the menu's banner", from_menu(5, false), {}}}},
      {"timed parking level",
       {{"under the menu's banner",
         from_menu(6, false),
         {"/Canvas/PausePanel", "/Canvas/SettingsPanel"}}}},
      {"enemy levels", {{"under the menu's banner", from_menu(8, false), {}}}},
  };
}

// The scene a case starts in once the run has booted into the menu (-1: the start-up itself).
int first_scene(const char* scene) {
  const std::vector<std::pair<const char*, int>> index{
      {"start-up", -1}, {"career", 2}, {"parking", 3}};
  for (const auto& [name, i] : index) {
    if (std::string(name) == scene) return i;
  }
  return 1;
}

TEST(AdSafeZones, NoTextOfAnySceneLiesUnderABannerItCanShow) {
  std::vector<std::string> faults;
  for (const SceneCase& c : scene_cases()) {
    for (const Moment& m : c.moments) {
      for (const Shape& shape : kShapes) {
        Harness h;
        set_shape(h, shape);
        const int first = first_scene(c.scene);
        if (first < 0) {
          h.load(0);
        } else {
          boot(h);
          if (first != 1) h.load(first);
        }
        m.reach(h);
        h.frames(5);
        const std::string where = fmt::format("{}, {}, {}", c.scene, m.what, shape.name);
        ASSERT_FALSE(h.ads().display().banners_on_screen().empty()) << where << ": no banner";
        auto found = texts_under_banners(h, where);
        faults.insert(faults.end(), found.begin(), found.end());
        for (const char* panel : m.panels) {
          GameObject& p = h.at(panel);
          const bool was = p.active_self();
          p.set_active(true);
          found = texts_under_banners(h, where + ", " + panel);
          faults.insert(faults.end(), found.begin(), found.end());
          p.set_active(was);
        }
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts under banners:\n" << all;
}

}  // namespace
}  // namespace engine::test
