#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ScreenProbe.h"
#include "career/Level_Manager.h"
#include "career/RouteFailReason.h"
#include "desktop/UiBatch.h"
#include "desktop/UiRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasViewport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "support/Harness.h"

// Every text of every scene, drawn with the game's font at its size on each phone shape the
// game is tried on, fits its box: wrapped to the box's width, no word is wider than the box and
// the lines are no taller. Texts the game writes while playing are tried with their longest
// values.
namespace engine::test {
namespace {

using desktop::UiBatch;
using desktop::UiRenderer;

constexpr glm::vec2 kScreens[] = {{1280, 720}, {720, 1280}, {854, 480}};

const char* const kScenes[] = {
    "Startup", "MainMenu", "CareerLevel", "ParkingLevel",      "Routes",
    "Garage",  "GamePlay", "Preloader",   "starterMenueScene", "Scene 01"};

struct Written {
  std::string scene, path;
  std::vector<std::string> texts;
};

std::vector<std::string> objectives() {
  std::vector<std::string> out;
  for (int level = 0; level < 10; ++level) out.emplace_back(Level_Manager::objective_text(level));
  return out;
}

// What the game writes into a box while playing, the longest of each kind.
std::vector<Written> written() {
  std::vector<Written> out{
      {"MainMenu", "/Canvas/TopBar/CoinBox/CoinsText", {"9999999"}},
      {"MainMenu", "/Canvas/GaragePanel/CoinsText", {"9999999"}},
      {"CareerLevel", "/HUD/Objective/Text", objectives()},
      {"CareerLevel", "/HUD/CompletePanel/Score", {"5000"}},
      {"CareerLevel", "/Dashboard/Speedometer/Value", {"999"}},
      {"ParkingLevel", "/Canvas/CompletePenal/Coins", {"94000"}},
      {"ParkingLevel", "/Canvas/HUD/CollisionText", {"3"}},
      {"Routes", "/HUD/Time", {"120 sec"}},
      {"Routes", "/HUD/Fail/Reason", {RouteFailReason::reason(1), RouteFailReason::reason(0)}},
      {"GamePlay", "/Canvas/Timer/TimerText", {"60", "10.99", "Timer's Up"}},
      {"GamePlay",
       "/Canvas/LevelFailedPanel/Reason",
       {"The time ran out.", "Too many hits.", "You hit a person."}},
      {"Scene 01", "/Canvas/HUD/ScreenMessage", {"You Win", "You Loose !"}},
      {"Scene 01", "/Canvas/HUD/EnemiesCount", {"Enemies left : 10"}},
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> settings{
      {"VolumeValue", {"100%"}},
      {"Steering/Label", {"Steering wheel", "Arrows", "Tilt"}},
      {"Quality/Label", {"Auto", "High", "Low"}},
      {"Hand/Label", {"Pedals right", "Pedals left"}}};
  for (const auto& [scene, canvas] :
       std::vector<std::pair<std::string, std::string>>{{"MainMenu", "/Canvas"},
                                                        {"CareerLevel", "/HUD"},
                                                        {"ParkingLevel", "/Canvas"},
                                                        {"Routes", "/HUD"},
                                                        {"GamePlay", "/Canvas"}}) {
    for (const auto& [field, texts] : settings) {
      out.push_back({scene, canvas + "/SettingsPanel/" + field, texts});
    }
  }
  return out;
}

// The plate a text is drawn on (its own image or its parent's: a button tile, a HUD plate), if it
// has one the player sees; a panel's backdrop over the whole screen is no plate.
const Image* plate_of(const GameObject& o) {
  for (const GameObject* p : {&o, static_cast<const GameObject*>(o.parent())}) {
    if (p == nullptr || UiRaycaster::is_backdrop(*p)) continue;
    const auto* image = p->get_component<Image>();
    if (image != nullptr && image->enabled() && image->color.a >= 0.3f) return image;
  }
  return nullptr;
}

// Why a text does not fit its box on a screen, or nothing. Wrapped to the box's width, no word
// may be wider than the box and the lines no taller; on a plate, the letters keep clear of its
// sides by a little more than their rim.
std::string misfit(const std::string& value, const GameObject& o, float scale) {
  const auto& text = *o.get_component<Text>();
  const Rect box = o.get_component<RectTransform>()->canvas_rect();
  const auto block = UiBatch::lay_out(
      game_font(), value, static_cast<float>(text.current_font_size()), box.width, scale);
  const glm::vec2 size = block.size();
  // Rounding to whole pixels moves letters by up to one.
  constexpr float kSlack = 1.0f;
  std::string why;
  if (size.x > box.width * scale + kSlack) {
    why += fmt::format(" {:.0f} px wide in {:.0f}", size.x, box.width * scale);
  }
  if (size.y > box.height * scale + kSlack) {
    why += fmt::format(" {} lines, {:.0f} px tall in {:.0f}", block.lines.size(), size.y,
                       box.height * scale);
  }
  if (const Image* plate = plate_of(o)) {
    const Rect p = plate->game_object().get_component<RectTransform>()->canvas_rect();
    const float left = box.x * scale + (box.width * scale - size.x) *
                                           UiRenderer::alignment_of(text.alignment).horizontal;
    const float margin = std::min(left - p.x * scale, (p.x + p.width) * scale - (left + size.x));
    constexpr float kClearance = 0.2f;  // of the letters' size: their rim and some air
    if (margin < kClearance * block.pixels - kSlack) {
      why += fmt::format(" {:.0f} px from the side of its plate", margin);
    }
  }
  return why;
}

void each_object(GameObject& object, const std::function<void(GameObject&)>& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    each_object(*object.children()[i], visit);
  }
}

TEST(TextFit, EveryTextFitsItsBoxOnEveryScreen) {
  std::vector<std::string> faults;
  for (const glm::vec2 screen : kScreens) {
    const float scale = CanvasViewport::fit(screen).scale();
    for (const char* scene : kScenes) {
      Harness h;
      h.prefs().set_int("SelectedLevel", 1);  // a timed parking level that runs
      h.engine().screen_width = screen.x;
      h.engine().screen_height = screen.y;
      h.load(scene);
      h.frames(1);
      const auto check = [&](GameObject& o, const std::string& value) {
        const auto* text = o.get_component<Text>();
        const auto* rt = o.get_component<RectTransform>();
        if (text == nullptr || rt == nullptr || value.empty()) return;
        const std::string why = misfit(value, o, scale);
        if (!why.empty()) {
          faults.push_back(fmt::format("{} {}x{} {} \"{}\" at {} px:{}", scene, screen.x, screen.y,
                                       o.path(), value, text->current_font_size(), why));
        }
      };
      for (const auto& root : h.scene().roots()) {
        each_object(*root, [&](GameObject& o) {
          if (const auto* text = o.get_component<Text>()) check(o, text->text);
        });
      }
      for (const Written& w : written()) {
        if (w.scene != scene) continue;
        for (const std::string& value : w.texts) check(h.at(w.path), value);
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:\n" << all;
}

}  // namespace
}  // namespace engine::test
