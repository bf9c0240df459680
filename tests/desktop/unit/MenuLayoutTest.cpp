#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ScreenProbe.h"
#include "desktop/AdOverlay.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasViewport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

// Every screen of the start-up and the menus, on every shape of phone screen: nothing the player
// presses or reads lies on anything else, everything is inside the window, every letter is big
// enough to read, and a panel spreads over the screen's height instead of a band across it.
namespace engine::test {
namespace {

constexpr float kMinTextPixels = 14;

struct Shape {
  const char* name;
  float width, height;
  // The layouts are made for this shape's height; 4:3 and a window just taller than wide only
  // have to hold the 16:9 layout.
  bool fills = true;
};

constexpr Shape kShapes[] = {
    {"1280x720", 1280, 720},   {"854x480", 854, 480},      {"19.5:9", 2340, 1080},
    {"4:3", 1024, 768, false}, {"720x1280", 720, 1280},    {"9:19.5", 1080, 2340},
    {"3:4", 768, 1024},        {"5:6", 1000, 1200, false},
};

const char* const kMenuPanels[] = {
    "/Canvas/MainPanel",       "/Canvas/ModePanel",          "/Canvas/CareerPanel",
    "/Canvas/ParkingLotPanel", "/Canvas/StreetParkingPanel", "/Canvas/GaragePanel",
    "/Canvas/MoreModesPanel",
};

// One screen: how it is brought up, and the panel that should fill the screen's height (none for
// a popup or a loading screen).
struct Screen {
  const char* name;
  std::function<void(Harness&)> open;
  const char* panel = nullptr;
};

// A run begins at the start-up, whose ad manager shows the banners of every later scene.
void boot(Harness& h) {
  h.load(0);
  h.frames(2);
  h.press(h.at("/Canvas/PolicyPanel/AcceptButton"));
  h.advance(5.5);
  h.frames(3);
}

// The scene at `scene` (a build index or a name) as a run reaches it, with `show` run once it
// has started.
template <typename SceneId>
std::function<void(Harness&)> in(SceneId scene, std::function<void(Harness&)> show = {}) {
  return [=](Harness& h) {
    if constexpr (std::is_same_v<SceneId, int>) {
      if (scene == 0) {
        h.load(0);
      } else {
        boot(h);
      }
    } else {
      boot(h);
      h.load(scene);
    }
    h.frames(2);
    if (show) show(h);
  };
}

// The menu shows one of its panels at a time, as its EnablePenal does.
std::function<void(Harness&)> menu_panel(const char* path, const char* then_press = nullptr) {
  return in(1, [=](Harness& h) {
    for (const char* p : kMenuPanels) h.at(p).set_active(false);
    h.at(path).set_active(true);
    if (then_press != nullptr) h.press(h.at(then_press));
  });
}

std::function<void(Harness&)> over_main(const char* path) {
  return in(1, [=](Harness& h) { h.at(path).set_active(true); });
}

// The other families' menus swap a main panel for a level panel.
std::function<void(Harness&)> swap(const char* scene, const char* from, const char* to) {
  return in(scene, [=](Harness& h) {
    h.at(from).set_active(false);
    h.at(to).set_active(true);
  });
}

std::function<void(Harness&)> shown(const char* scene, const char* path) {
  return in(scene, [=](Harness& h) { h.at(path).set_active(true); });
}

std::vector<Screen> screens() {
  return {
      {"consent", in(0), "/Canvas/PolicyPanel"},
      {"start-up loading",
       in(0, [](Harness& h) { h.press(h.at("/Canvas/PolicyPanel/AcceptButton")); })},
      {"main", menu_panel("/Canvas/MainPanel"), "/Canvas/MainPanel"},
      {"modes", menu_panel("/Canvas/ModePanel"), "/Canvas/ModePanel"},
      {"career", menu_panel("/Canvas/CareerPanel"), "/Canvas/CareerPanel"},
      {"parking lot", menu_panel("/Canvas/ParkingLotPanel"), "/Canvas/ParkingLotPanel"},
      {"street", menu_panel("/Canvas/StreetParkingPanel"), "/Canvas/StreetParkingPanel"},
      {"garage", menu_panel("/Canvas/GaragePanel"), "/Canvas/GaragePanel"},
      {"garage, a livery for sale",
       menu_panel("/Canvas/GaragePanel", "/Canvas/GaragePanel/NextButton"), "/Canvas/GaragePanel"},
      {"more modes", menu_panel("/Canvas/MoreModesPanel"), "/Canvas/MoreModesPanel"},
      {"settings", over_main("/Canvas/SettingsPanel"), "/Canvas/SettingsPanel"},
      {"coin offer", over_main("/Canvas/WatchVideoForCoinsPanel")},
      {"no video", over_main("/Canvas/VideoNotAvailable")},
      {"menu loading",
       in(1, [](Harness& h) { h.press(h.at("/Canvas/CareerPanel/Levels/Level1")); })},
      {"timed parking menu", in("Garage"), "/Canvas/MainPanel"},
      {"timed parking levels",
       in("Garage", [](Harness& h) { h.press(h.at("/Canvas/MainPanel/PlayButton")); }),
       "/Canvas/LevelPanel"},
      {"timed parking loading", shown("Garage", "/Canvas/LoadingPanel")},
      {"enemy menu", in("starterMenueScene"), "/Canvas/MainMenuePanel"},
      {"enemy levels", swap("starterMenueScene", "/Canvas/MainMenuePanel", "/Canvas/LevelPanel"),
       "/Canvas/LevelPanel"},
      {"enemy loading", shown("starterMenueScene", "/Canvas/LoadingPanel")},
  };
}

// What the player presses (a button or level tile, by its rectangle) or reads (a text outside
// any button, by its letters), and the banners on screen, under which nothing may lie.
struct Element {
  const GameObject* object;  // none for a banner
  Rect rect;

  std::string name() const { return object != nullptr ? object->path() : "a banner"; }
};

bool inside_button(const GameObject& object) {
  for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
    if (p->get_component<Button>() != nullptr) return true;
  }
  return false;
}

const Text* shown_text(const GameObject& object) {
  const auto* text = object.get_component<Text>();
  if (text == nullptr || !text->enabled() || text->color.a <= 0) return nullptr;
  if (text->text.find_first_not_of(' ') == std::string::npos) return nullptr;
  return text;
}

Rect rect_of(const GameObject& object) {
  return object.get_component<RectTransform>()->canvas_rect();
}

std::vector<Element> elements(const std::vector<GameObject*>& order) {
  std::vector<Element> found;
  for (const GameObject* object : order) {
    if (const auto* button = object->get_component<Button>(); button && button->enabled()) {
      found.push_back({object, rect_of(*object)});
    } else if (const Text* text = shown_text(*object); text && !inside_button(*object)) {
      found.push_back({object, ink_rect(*text, rect_of(*object))});
    }
  }
  return found;
}

bool is_below(const GameObject* object, const GameObject* ancestor) {
  if (object == nullptr || ancestor == nullptr) return false;
  for (const GameObject* p = object->parent(); p != nullptr; p = p->parent()) {
    if (p == ancestor) return true;
  }
  return false;
}

using Check = std::function<std::vector<std::string>(Harness&, const Screen&, const Shape&)>;

// Runs `check` on every screen in every shape and lists what it found.
std::string faults_of(const Check& check) {
  std::string all;
  for (const Screen& screen : screens()) {
    Harness h;
    screen.open(h);
    h.frames(2);
    for (const Shape& shape : kShapes) {
      h.engine().screen_width = shape.width;
      h.engine().screen_height = shape.height;
      for (const std::string& f : check(h, screen, shape)) {
        all += fmt::format("{}, {}: {}\n", screen.name, shape.name, f);
      }
    }
  }
  return all;
}

std::vector<std::string> overlapping(Harness& h, const Screen&, const Shape&) {
  std::vector<Element> found = elements(visible_ui(h.scene()));
  for (const ads::BannerOnScreen& banner : h.ads().display().banners_on_screen()) {
    found.push_back(
        {nullptr, desktop::AdOverlay::banner_rect(banner, RectTransform::screen_rect())});
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      const Element &a = found[i], &b = found[j];
      if (is_below(b.object, a.object) || !overlaps(a.rect, b.rect)) continue;
      faults.push_back(fmt::format("{} overlaps {}", a.name(), b.name()));
    }
  }
  return faults;
}

std::vector<std::string> off_screen(Harness& h, const Screen&, const Shape&) {
  const Rect s = RectTransform::screen_rect();
  std::vector<std::string> faults;
  for (const GameObject* object : visible_ui(h.scene())) {
    Rect r = rect_of(*object);
    if (const Text* text = shown_text(*object)) {
      r = ink_rect(*text, r);
    } else if (object->get_component<Image>() == nullptr &&
               object->get_component<Button>() == nullptr) {
      continue;
    }
    if (r.x < s.x - 1 || r.y < s.y - 1 || r.x + r.width > s.x + s.width + 1 ||
        r.y + r.height > s.y + s.height + 1) {
      faults.push_back(fmt::format("{} reaches off the screen", object->path()));
    }
  }
  return faults;
}

std::vector<std::string> small_text(Harness& h, const Screen&, const Shape& shape) {
  const float scale = CanvasViewport::fit({shape.width, shape.height}).scale();
  std::vector<std::string> faults;
  for (const GameObject* object : visible_ui(h.scene())) {
    const Text* text = shown_text(*object);
    if (text == nullptr) continue;
    const float pixels = static_cast<float>(text->current_font_size()) * scale;
    if (pixels < kMinTextPixels) {
      faults.push_back(fmt::format("\"{}\" ({}) is {:.1f} px", text->text, object->path(), pixels));
    }
  }
  return faults;
}

// From the panel's lowest element to its highest, and how much of the height its elements
// cover (each height counted once).
std::pair<float, float> span_and_cover(const std::vector<Element>& found) {
  std::vector<std::pair<float, float>> spans;
  for (const Element& e : found) spans.emplace_back(e.rect.y, e.rect.y + e.rect.height);
  if (spans.empty()) return {0, 0};
  std::sort(spans.begin(), spans.end());
  float covered = 0, low = spans.front().first, high = spans.front().first;
  for (const auto& [bottom, top] : spans) {
    if (bottom > high) {
      covered += high - low;
      low = bottom;
    }
    high = std::max(high, top);
  }
  covered += high - low;
  return {high - spans.front().first, covered};
}

std::vector<std::string> band_only(Harness& h, const Screen& screen, const Shape& shape) {
  if (screen.panel == nullptr || !shape.fills) return {};
  const GameObject& panel = h.at(screen.panel);
  std::vector<Element> own;
  for (const Element& e : elements(visible_ui(h.scene()))) {
    if (is_below(e.object, &panel)) own.push_back(e);
  }
  const float height = RectTransform::screen_rect().height;
  const auto [span, cover] = span_and_cover(own);
  std::vector<std::string> faults;
  // A centred band on a tall screen spans a quarter of it; a laid-out panel most of it.
  if (span < 0.5f * height) {
    faults.push_back(fmt::format("spans {:.0f}% of the height", 100 * span / height));
  }
  if (cover < 0.25f * height) {
    faults.push_back(fmt::format("covers {:.0f}% of the height", 100 * cover / height));
  }
  return faults;
}

TEST(MenuLayout, NothingAPlayerPressesOrReadsLiesOnAnythingElse) {
  const std::string faults = faults_of(overlapping);
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(MenuLayout, EverythingStaysInsideTheWindow) {
  const std::string faults = faults_of(off_screen);
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(MenuLayout, EveryLetterIsBigEnoughToRead) {
  const std::string faults = faults_of(small_text);
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(MenuLayout, PanelsSpreadOverTheScreensHeight) {
  const std::string faults = faults_of(band_only);
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace engine::test
