#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "support/Harness.h"

// The panels of the real level scenes over play: what shows while one is open, and the settings
// reached from each pause panel.
namespace engine::test {
namespace {

struct LevelPanels {
  const char* scene;
  std::vector<const char*> panels;
};

const std::vector<LevelPanels>& level_panels() {
  static const std::vector<LevelPanels> all{
      {"CareerLevel",
       {"/HUD/CompletePanel", "/HUD/FailPanel", "/HUD/PausePanel", "/HUD/SettingsPanel",
        "/HUD/WatchVideo", "/HUD/VideoNotAvailable"}},
      {"ParkingLevel",
       {"/Canvas/CompletePenal", "/Canvas/FailPanel", "/Canvas/ChanceRewardedPenal",
        "/Canvas/PausePanel", "/Canvas/SettingsPanel", "/Canvas/NoVideoSkip",
        "/Canvas/NoVideoDouble", "/Canvas/NoVideoRewind"}},
      {"Routes", {"/HUD/Compelete", "/HUD/Fail", "/HUD/PausePanel", "/HUD/SettingsPanel"}},
      {"GamePlay",
       {"/Canvas/LevelCompletePanel", "/Canvas/LevelFailedPanel", "/Canvas/PausePanel",
        "/Canvas/SettingsPanel"}},
      {"Scene 01", {"/Canvas/After_Game_Panel"}},
  };
  return all;
}

bool inside(const GameObject* object, const GameObject& panel) {
  for (; object != nullptr; object = object->parent()) {
    if (object == &panel) return true;
  }
  return false;
}

// Every notice, message and control of play at once: everything under the canvases but the
// panels themselves.
void show_everything_but_panels(GameObject& object) {
  if (UiRaycaster::is_backdrop(object)) return;
  object.set_active(true);
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    show_everything_but_panels(*object.children()[i]);
  }
}

std::vector<std::string> texts_shown_outside(Harness& h, const GameObject& panel) {
  std::vector<std::string> out;
  for (GameObject* o : UiRaycaster::shown(UiRaycaster::draw_order(h.scene()))) {
    const auto* text = o->get_component<Text>();
    if (text == nullptr || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
    if (!inside(o, panel)) out.push_back(o->path() + " \"" + text->text + "\"");
  }
  return out;
}

// "Well done!" behind "Level complete!", "Timer's Up" behind "Level Failed": a panel shows its
// own texts only, on any screen shape, whatever was showing when it opened.
TEST(LevelPanels, AnOpenPanelShowsOnlyItsOwnTexts) {
  for (const LevelPanels& level : level_panels()) {
    for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}}) {
      Harness h;
      h.prefs().set_int("SelectedLevel", 1);
      h.engine().screen_width = screen.x;
      h.engine().screen_height = screen.y;
      h.load(level.scene);
      h.frames(2);
      for (const auto& root : h.scene().roots()) {
        if (root->get_component<RectTransform>() != nullptr) show_everything_but_panels(*root);
      }
      for (const char* path : level.panels) {
        GameObject& panel = h.at(path);
        ASSERT_TRUE(UiRaycaster::is_backdrop(panel)) << level.scene << " " << path;
        panel.set_active(true);
        EXPECT_EQ(texts_shown_outside(h, panel), std::vector<std::string>{})
            << level.scene << " " << path << " at " << screen.x << "x" << screen.y;
        panel.set_active(false);
      }
    }
  }
}

struct PauseCase {
  const char* scene;
  std::function<void(Harness&)> reach;  // driving, with the pause button on screen
  const char* pause_button;
  const char* canvas;
};

// The settings gear of every level's pause panel opens the settings over it; they work there,
// and closing them leaves the game paused under its pause panel.
TEST(LevelPanels, EveryPausePanelOpensTheSettings) {
  const std::vector<PauseCase> cases{
      {"CareerLevel", [](Harness& h) { h.advance(8.5); }, "/Dashboard/Pause", "/HUD"},
      {"ParkingLevel",
       [](Harness& h) {
         h.frames(3);
         h.press(h.at("/CutScenes/CutScene_00/IntroCanvas/SkipButton"));
         h.advance(1.0);
         h.press(h.at("/Canvas/StartEngineButton"));
       },
       "/Dashboard/Pause", "/Canvas"},
      {"Routes", [](Harness& h) { h.frames(2); }, "/Dashboard/Pause", "/HUD"},
      {"GamePlay", [](Harness& h) { h.advance(3.6); }, "/Canvas/PauseButton", "/Canvas"},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.scene);
    Harness h;
    h.prefs().set_int("SelectedLevel", 1);
    h.load(c.scene);
    c.reach(h);
    const std::string pause = std::string(c.canvas) + "/PausePanel";
    const std::string settings = std::string(c.canvas) + "/SettingsPanel";
    h.press(h.at(c.pause_button));
    ASSERT_TRUE(h.at(pause).active_in_hierarchy());
    const float paused = Time::time_scale();
    EXPECT_LT(paused, 0.001f);
    h.press(h.at(pause + "/SettingsButton"));
    ASSERT_TRUE(h.at(settings).active_in_hierarchy());
    h.press(h.at(settings + "/VolumeDown"));
    EXPECT_EQ(h.at(settings + "/VolumeValue").get_component<Text>()->text, "90%");
    h.press(h.at(settings + "/Close"));
    EXPECT_FALSE(h.at(settings).active_self());
    EXPECT_TRUE(h.at(pause).active_in_hierarchy());
    EXPECT_FLOAT_EQ(Time::time_scale(), paused);
  }
}

}  // namespace
}  // namespace engine::test
