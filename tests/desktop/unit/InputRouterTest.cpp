#include <gtest/gtest.h>

#include <SDL.h>

#include "career/Level_Manager.h"
#include "desktop/AdOverlay.h"
#include "desktop/InputRouter.h"
#include "platform/app/Keyboard.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/SteeringWheel.h"
#include "support/Harness.h"

namespace engine::desktop {
namespace {

// scenes/controls.json: buttons A at (100..300, 100..200) and B at (400..600, 100..200) in canvas
// pixels, a pause button bound to a method called Pause, a hidden pause panel with a resume
// button, the horn and the accelerator.
class InputRouterTest : public ::testing::Test {
 protected:
  InputRouterTest() : h_(CONFETTI_TEST_DATA_DIR "/assets/desktop_demo") {
    h_.load_file("scenes/controls.json");
    h_.frames(1);
    count_clicks("A", a_clicks_);
    count_clicks("B", b_clicks_);
    count_clicks("PauseButton", pause_clicks_);
    count_clicks("Resume", resume_clicks_);
  }

  void count_clicks(const char* name, int& counter) {
    button(name).add_listener([&counter] { ++counter; });
  }
  Button& button(const char* name) {
    GameObject* o = h_.scene().find(name);
    if (o == nullptr) o = h_.scene().find_path(std::string("Canvas/PausePanel/") + name);
    return *o->get_component<Button>();
  }
  // The canvas fills the 1280 x 720 window, whose y runs down.
  void mouse(bool down, float canvas_x, float canvas_y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(canvas_x);
    e.button.y = static_cast<int>(720 - canvas_y);
    send(e);
  }
  void finger(bool down, SDL_FingerID id, float canvas_x, float canvas_y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvas_x / 1280.0f;
    e.tfinger.y = (720 - canvas_y) / 720.0f;
    send(e);
  }
  void finger_move(SDL_FingerID id, float canvas_x, float canvas_y) {
    SDL_Event e{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvas_x / 1280.0f;
    e.tfinger.y = (720 - canvas_y) / 720.0f;
    send(e);
  }
  void mouse_move(float canvas_x, float canvas_y, bool button_held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(canvas_x);
    e.motion.y = static_cast<int>(720 - canvas_y);
    e.motion.state = button_held ? SDL_BUTTON_LMASK : 0;
    send(e);
  }
  void key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    send(e);
  }
  void send(const SDL_Event& e) {
    input_.handle(e, viewport_);
    h_.frames(1);
  }

  test::Harness h_;
  AdOverlay overlay_{h_.ads()};
  InputRouter input_{h_.engine(), overlay_};
  CanvasViewport viewport_ = CanvasViewport::fit({1280, 720});
  int a_clicks_ = 0, b_clicks_ = 0, pause_clicks_ = 0, resume_clicks_ = 0;
};

TEST_F(InputRouterTest, AMouseClickPressesTheButtonUnderIt) {
  mouse(true, 150, 150);
  EXPECT_TRUE(button("A").pressed());
  mouse(false, 160, 150);
  EXPECT_EQ(a_clicks_, 1);
  EXPECT_EQ(b_clicks_, 0);
}

TEST_F(InputRouterTest, ReleasingAwayFromTheButtonDoesNotClickIt) {
  mouse(true, 150, 150);
  mouse(false, 700, 400);
  EXPECT_EQ(a_clicks_, 0);
  EXPECT_FALSE(button("A").pressed());
}

TEST_F(InputRouterTest, EachFingerIsAPointerOfItsOwn) {
  finger(true, 11, 150, 150);
  finger(true, 12, 450, 150);
  finger(false, 12, 450, 150);
  EXPECT_EQ(b_clicks_, 1);
  EXPECT_TRUE(button("A").pressed()) << "the first finger still holds its button";
  finger(false, 11, 150, 150);
  EXPECT_EQ(a_clicks_, 1);
}

TEST_F(InputRouterTest, DraggingAFingerOrTheMouseTurnsTheWheelItHolds) {
  auto* wheel = h_.scene().find("Wheel")->get_component<SteeringWheel>();
  finger(true, 5, 200, 500);
  EXPECT_TRUE(wheel->held());
  finger_move(5, 300, 500);
  EXPECT_FLOAT_EQ(wheel->value(), 1.0f);
  finger_move(6, 100, 500);
  EXPECT_FLOAT_EQ(wheel->value(), 1.0f) << "another finger moving elsewhere does not steer";
  finger(false, 5, 300, 500);
  mouse(true, 200, 500);
  EXPECT_TRUE(wheel->held()) << "the turned wheel is still pressed at its middle";
  mouse_move(150, 500, true);
  EXPECT_FLOAT_EQ(wheel->value(), -0.5f);
  mouse(false, 150, 500);
  mouse_move(300, 500, false);
  EXPECT_FALSE(wheel->held());
  EXPECT_GT(wheel->value(), -0.5f) << "let go, the wheel springs back instead of following";
}

TEST_F(InputRouterTest, AFullScreenAdTakesThePressesMeantForTheGame) {
  h_.ads().set_auto_finish(false);
  auto ad = h_.ads().display().create_interstitial("unit");
  ad->load_ad(ads::AdRequest::Builder().build());
  h_.frames(1);
  ad->show();
  h_.frames(1);
  ASSERT_TRUE(overlay_.covering());
  mouse(true, 150, 150);
  mouse(false, 150, 150);
  EXPECT_EQ(a_clicks_, 0);
}

TEST_F(InputRouterTest, EscapePressesTheTopmostPauseResumeOrBackButton) {
  key(SDLK_ESCAPE, true);
  key(SDLK_ESCAPE, false);
  EXPECT_EQ(pause_clicks_, 1);
  h_.scene().find_path("Canvas/PausePanel")->set_active(true);
  key(SDLK_ESCAPE, true);
  EXPECT_EQ(resume_clicks_, 1);
  EXPECT_EQ(pause_clicks_, 1) << "the pause button lies under the open panel";
}

// A full-screen panel over the game (a fail panel, the loading screen) keeps keys from the
// controls beneath it, as it keeps a finger from them.
TEST_F(InputRouterTest, KeysDoNotReachControlsUnderAFullScreenPanel) {
  h_.scene().find_path("Canvas/CoverPanel")->set_active(true);
  auto* horn = h_.scene().find("Horn")->get_component<AudioSource>();
  key(SDLK_ESCAPE, true);
  key(SDLK_ESCAPE, false);
  key(SDLK_w, true);
  key(SDLK_h, true);
  EXPECT_EQ(pause_clicks_, 0);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  EXPECT_FALSE(horn->is_playing());
  EXPECT_FALSE(input_.press_back_button());
  key(SDLK_w, false);
  key(SDLK_h, false);
  h_.scene().find_path("Canvas/CoverPanel")->set_active(false);
  key(SDLK_ESCAPE, true);
  key(SDLK_w, true);
  EXPECT_EQ(pause_clicks_, 1);
  EXPECT_TRUE(Level_Manager::isEngineStart);
}

// Only the part of a control that shows can be tapped, and that is enough.
TEST_F(InputRouterTest, APartlyCoveredControlIsStillReachedWhereItShows) {
  GameObject& cover = *h_.scene().find_path("Canvas/CoverPanel");
  cover.get_component<RectTransform>()->sizeDelta = {1150, 720};  // the pause button's left part
  cover.set_active(true);
  key(SDLK_ESCAPE, true);
  EXPECT_EQ(pause_clicks_, 1);
}

TEST_F(InputRouterTest, EscapeWithNothingToPressDoesNothing) {
  h_.scene().find("PauseButton")->set_active(false);
  EXPECT_FALSE(input_.press_back_button());
}

TEST_F(InputRouterTest, HHoldsTheHornAndReleasingItPausesTheSound) {
  auto* horn = h_.scene().find("Horn")->get_component<AudioSource>();
  key(SDLK_h, true);
  EXPECT_TRUE(horn->is_playing());
  key(SDLK_h, true, true);
  key(SDLK_h, false);
  EXPECT_TRUE(horn->is_paused());
}

TEST_F(InputRouterTest, TheAcceleratorIsHeldUntilTheLastOfItsKeysIsReleased) {
  key(SDLK_w, true);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  key(SDLK_UP, true);
  key(SDLK_w, false);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  EXPECT_TRUE(input_.drive_keys().throttle);
  key(SDLK_UP, false);
  EXPECT_FALSE(Level_Manager::isEngineStart);
}

TEST_F(InputRouterTest, ArrowsAndWasdSteer) {
  key(SDLK_LEFT, true);
  EXPECT_EQ(input_.drive_keys().steering(), -1.0f);
  key(SDLK_d, true);
  EXPECT_EQ(input_.drive_keys().steering(), 0.0f);
  key(SDLK_LEFT, false);
  EXPECT_EQ(input_.drive_keys().steering(), 1.0f);
  key(SDLK_SPACE, true);
  EXPECT_TRUE(input_.drive_keys().brake);
}

TEST_F(InputRouterTest, TheDownArrowReachesGameCodeForOneFrame) {
  key(SDLK_DOWN, true);
  EXPECT_TRUE(Keyboard::key_down(Key::DownArrow));
  h_.frames(1);
  EXPECT_FALSE(Keyboard::key_down(Key::DownArrow));
  key(SDLK_DOWN, true, true);
  EXPECT_FALSE(Keyboard::key_down(Key::DownArrow)) << "a key held down does not repeat";
}

TEST_F(InputRouterTest, WhileAScriptPlaysThePlayersPressesAreIgnored) {
  input_.set_player_enabled(false);
  mouse(true, 150, 150);
  mouse(false, 150, 150);
  key(SDLK_w, true);
  EXPECT_EQ(a_clicks_, 0);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  EXPECT_EQ(input_.handle(f12, viewport_), WindowAction::Screenshot);
}

}  // namespace
}  // namespace engine::desktop
