/*
 * Feeds SDL events to an InputRouter and checks what reaches the game: clicks, the steering wheel,
 * the horn, the pedals and the button focus. The helpers build an event, pass it to the router and
 * run one engine frame, so a test reads the state as that frame left it. Listeners count the
 * clicks, and the static Level_Manager::isEngineStart tells whether the accelerator is held. The
 * gamepad tests reach the same router through SDL's event queue, which virtual pads fill.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "career/Level_Manager.h"
#include "desktop/AdOverlay.h"
#include "desktop/InputRouter.h"
#include "platform/app/Keyboard.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/vehicle/SteeringWheel.h"
#include "support/Harness.h"

namespace engine::desktop {
namespace {

// scenes/controls.json: buttons A at (100..300, 100..200) and B at (400..600, 100..200) in canvas
// pixels, a pause button bound to a method called Pause, the horn, the accelerator, the wheel, a
// row of indicator and headlight buttons above A and B, over them all a hidden full-screen pause
// panel with Resume above Home, a cover panel, and a settings panel with Volume above Close.
class InputRouterTest : public ::testing::Test {
 protected:
  // The scene has to be loaded before the listeners are added, since they are hooked to buttons
  // found in it. Resume gets its listener while its panel is still hidden.
  InputRouterTest() : h_(CONFETTI_TEST_DATA_DIR "/assets/desktop_demo") {
    h_.load_file("scenes/controls.json");
    h_.frames(1);
    count_clicks("A", a_clicks_);
    count_clicks("B", b_clicks_);
    count_clicks("PauseButton", pause_clicks_);
    count_clicks("Resume", resume_clicks_);
  }

  // The listener keeps a reference, so the counter must live as long as the button can be clicked.
  // A gamepad test unplugs its pads and runs frames after the locals of its body are gone, so a
  // button counted by a local must not be left held there.
  void count_clicks(const char* name, int& counter) {
    button(name).add_listener([&counter] { ++counter; });
  }
  // A name that find() misses is looked up under the pause panel. The result is used unchecked, so
  // the name must belong to a button in the scene.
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
    // Canvas y 150 becomes window y 570.
    e.button.y = static_cast<int>(720 - canvas_y);
    send(e);
  }
  // SDL gives touch positions as fractions of the window, so canvas (150, 150) is sent as about
  // (0.117, 0.792).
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
  // The button mask in the event tells a drag from a hover; the press itself is a separate mouse()
  // call.
  void mouse_move(float canvas_x, float canvas_y, bool button_held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(canvas_x);
    e.motion.y = static_cast<int>(720 - canvas_y);
    e.motion.state = button_held ? SDL_BUTTON_LMASK : 0;
    send(e);
  }
  // With repeat set, the event is the kind SDL sends while a key is held down, not a new press.
  void key(SDL_Keycode code, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    send(e);
  }
  // Sends the press and the release with a frame after each. The release matters, as Enter clicks
  // only then.
  void tap_key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    key(code, true, false, mod);
    key(code, false, false, mod);
  }
  GameObject* focused() { return input_.focused(); }
  // An interstitial that stays until it is closed.
  void show_interstitial() {
    // With auto finish on, the ad could end by itself during the frames that follow.
    h_.ads().set_auto_finish(false);
    ad_ = h_.ads().display().create_interstitial("unit");
    ad_->load_ad(ads::AdRequest::Builder().build());
    h_.frames(1);
    ad_->show();
    h_.frames(1);
  }
  // Takes a path and also reaches hidden objects, which is how the tests get a closed panel to
  // open it.
  GameObject* object(const char* path) { return h_.scene().find_path(path); }
  // The event is handled before the frame runs, so game code sees it in that same frame. The
  // WindowAction that handle() returns is dropped here.
  void send(const SDL_Event& e) {
    input_.handle(e, viewport_);
    h_.frames(1);
  }

  // The order of these members matters: the overlay is built from the harness, and the router from
  // the harness's engine and the overlay. Members are built top down and destroyed bottom up, so
  // what the router uses outlives it.
  test::Harness h_;
  AdOverlay overlay_{h_.ads()};
  InputRouter input_{h_.engine(), overlay_};
  // The mouse and finger helpers carry the same 1280 x 720 as constants, so a new size has to be
  // changed there too.
  CanvasViewport viewport_ = CanvasViewport::fit({1280, 720});
  int a_clicks_ = 0, b_clicks_ = 0, pause_clicks_ = 0, resume_clicks_ = 0;
  std::shared_ptr<ads::InterstitialAd> ad_;
};

TEST_F(InputRouterTest, AMouseClickPressesTheButtonUnderIt) {
  mouse(true, 150, 150);
  EXPECT_TRUE(button("A").pressed());
  // The release is 10 pixels from the press but still on A, so it counts as a click.
  mouse(false, 160, 150);
  EXPECT_EQ(a_clicks_, 1);
  EXPECT_EQ(b_clicks_, 0);
}

TEST_F(InputRouterTest, ReleasingAwayFromTheButtonDoesNotClickIt) {
  mouse(true, 150, 150);
  // This point lies on neither A nor B. The press must still be cleared, or A would go on showing
  // as pressed.
  mouse(false, 700, 400);
  EXPECT_EQ(a_clicks_, 0);
  EXPECT_FALSE(button("A").pressed());
}

TEST_F(InputRouterTest, EachFingerIsAPointerOfItsOwn) {
  finger(true, 11, 150, 150);
  finger(true, 12, 450, 150);
  // The finger that came down last goes up first, so a router with one shared pointer would let go
  // of A here.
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
  // The wheel was taken at x 200, so a drag of 100 pixels right is full lock, 1.0. The mouse drag
  // further down goes 50 pixels left, which gives -0.5.
  finger_move(5, 300, 500);
  EXPECT_FLOAT_EQ(wheel->value(), 1.0f);
  // Finger 6 never pressed anything, so its motion has no wheel to turn.
  finger_move(6, 100, 500);
  EXPECT_FLOAT_EQ(wheel->value(), 1.0f) << "another finger moving elsewhere does not steer";
  finger(false, 5, 300, 500);
  mouse(true, 200, 500);
  EXPECT_TRUE(wheel->held()) << "the turned wheel is still pressed at its middle";
  mouse_move(150, 500, true);
  EXPECT_FLOAT_EQ(wheel->value(), -0.5f);
  mouse(false, 150, 500);
  // The mouse moves with its button up. If the wheel still followed it, x 300 would give 1.0, so
  // the two checks below need each other: the wheel is not held, and its value drifts back from
  // -0.5.
  mouse_move(300, 500, false);
  EXPECT_FALSE(wheel->held());
  EXPECT_GT(wheel->value(), -0.5f) << "let go, the wheel springs back instead of following";
}

TEST_F(InputRouterTest, AFullScreenAdTakesThePressesMeantForTheGame) {
  show_interstitial();
  // Makes sure the ad is really up; otherwise the zero clicks below would not be the overlay's
  // doing.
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
  // The click is counted before any release is sent, so Escape acts on the way down, unlike Enter
  // on a focused button.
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
  // The return value tells whether a button was found to press, and the covered pause button does
  // not count.
  EXPECT_FALSE(input_.press_back_button());
  // The keys are let go while the cover is still up, so the presses after it are new ones and not
  // holds carried over.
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
  // The panels are hidden already, so with the pause button gone no pause, resume or back button
  // is left.
  h_.scene().find("PauseButton")->set_active(false);
  EXPECT_FALSE(input_.press_back_button());
}

TEST_F(InputRouterTest, HHoldsTheHornAndReleasingItPausesTheSound) {
  auto* horn = h_.scene().find("Horn")->get_component<AudioSource>();
  key(SDLK_h, true);
  EXPECT_TRUE(horn->is_playing());
  // A repeated press must not add a second hold, because the single release below has to end the
  // sound.
  key(SDLK_h, true, true);
  key(SDLK_h, false);
  EXPECT_TRUE(horn->is_paused());
}

TEST_F(InputRouterTest, TheAcceleratorIsHeldUntilTheLastOfItsKeysIsReleased) {
  key(SDLK_w, true);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  // Both keys hold the pedal before W is released. A router that let go on any release would stop
  // the engine at the next step.
  key(SDLK_UP, true);
  key(SDLK_w, false);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  EXPECT_TRUE(input_.drive_keys().throttle);
  key(SDLK_UP, false);
  EXPECT_FALSE(Level_Manager::isEngineStart);
}

TEST_F(InputRouterTest, ArrowsAndWasdSteer) {
  key(SDLK_LEFT, true);
  // Left counts as -1 and right as +1 and the two are added: Left alone gives -1, Left with D
  // gives 0, and D alone gives 1.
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
  // The frame run by send() has passed and the press still reads as new; the next frame clears it.
  EXPECT_TRUE(Keyboard::key_down(Key::DownArrow));
  h_.frames(1);
  EXPECT_FALSE(Keyboard::key_down(Key::DownArrow));
  // The key was not released in between, so this is the repeat of a held key and must not count as
  // a new press.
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
  // Calls handle() directly because send() drops the action it returns. The window's own keys go
  // on working while the player's input is off.
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  EXPECT_EQ(input_.handle(f12, viewport_), WindowAction::Screenshot);
}

// The pause panel covers every driving control, so there the arrows move a focus between its
// buttons and Enter or Space press the focused one.
TEST_F(InputRouterTest, OnAPanelTheArrowsMoveAFocusThatEnterAndSpacePress) {
  object("Canvas/PausePanel")->set_active(true);
  // Home also runs its own action, which hides the panel, so the count and the closed panel
  // together show that Enter pressed it.
  int home_clicks = 0;
  count_clicks("Home", home_clicks);
  EXPECT_EQ(focused(), nullptr) << "no focus shows before a key asks for it";
  tap_key(SDLK_DOWN);
  EXPECT_EQ(focused(), object("Canvas/PausePanel/Resume")) << "the first move shows the top one";
  tap_key(SDLK_DOWN);
  EXPECT_EQ(focused(), object("Canvas/PausePanel/Home"));
  tap_key(SDLK_DOWN);
  EXPECT_EQ(focused(), object("Canvas/PausePanel/Home")) << "nothing lies further down";
  tap_key(SDLK_RETURN);
  EXPECT_EQ(home_clicks, 1);
  EXPECT_FALSE(object("Canvas/PausePanel")->active_self()) << "Home closes the panel";
  // Home closed the panel, so it is opened again. Up leads to Resume, and Space can press it
  // because no driving control is in reach.
  object("Canvas/PausePanel")->set_active(true);
  tap_key(SDLK_UP);
  tap_key(SDLK_SPACE);
  EXPECT_EQ(resume_clicks_, 1);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  // Resume does not close the panel in this scene, so Up still belongs to the focus here.
  key(SDLK_UP, true);
  EXPECT_FALSE(input_.drive_keys().throttle) << "an arrow moving the focus does not drive";
  EXPECT_EQ(input_.drive().throttle, 0.0f);
}

TEST_F(InputRouterTest, WhileDrivingTheArrowsDriveAndTabMovesTheFocusInReadingOrder) {
  key(SDLK_UP, true);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_TRUE(Level_Manager::isEngineStart);
  key(SDLK_UP, false);
  // Rows go from top to bottom and each row from left to right. The horn, the accelerator and the
  // wheel are missing because Tab passes them by: after these six it is back at the first.
  const std::vector<GameObject*> order{object("Canvas/PauseButton"),
                                       object("Canvas/LeftIndicator"),
                                       object("Canvas/RightIndicator"),
                                       object("Canvas/Lights"),
                                       object("Canvas/A"),
                                       object("Canvas/B")};
  for (GameObject* expected : order) {
    tap_key(SDLK_TAB);
    EXPECT_EQ(focused(), expected);
  }
  tap_key(SDLK_TAB);
  EXPECT_EQ(focused(), order.front()) << "Tab goes round";
  tap_key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(focused(), order.back()) << "Shift+Tab goes back";
  // Shift+Tab has just left the focus on B, so that is the button Enter clicks.
  tap_key(SDLK_RETURN);
  EXPECT_EQ(b_clicks_, 1);
  tap_key(SDLK_SPACE);
  EXPECT_EQ(b_clicks_, 1) << "while driving, Space is the brake";
}

// The focus stands for a finger: the button shows pressed while Enter is held, clicks on the
// release, and the release goes to the button that was pressed even if the focus moved on.
TEST_F(InputRouterTest, EnterHoldsTheFocusedButtonUntilItIsReleased) {
  while (focused() != object("Canvas/A")) tap_key(SDLK_TAB);
  key(SDLK_RETURN, true);
  EXPECT_TRUE(button("A").pressed());
  EXPECT_EQ(a_clicks_, 0);
  // Moves the focus from A to B while Enter is still down, so the release below could go to either
  // if the pressed button were not remembered.
  tap_key(SDLK_TAB);
  key(SDLK_RETURN, false);
  EXPECT_EQ(a_clicks_, 1);
  EXPECT_EQ(b_clicks_, 0);
}

TEST_F(InputRouterTest, EnterWithNoFocusShownOnlyShowsIt) {
  // The focus starts on the first button in reading order, and the same Enter must not click it as
  // well.
  tap_key(SDLK_RETURN);
  EXPECT_EQ(focused(), object("Canvas/PauseButton"));
  EXPECT_EQ(pause_clicks_, 0);
}

// When a panel closes, the focus goes to the buttons that came out from under it; onto the driving
// controls it does not follow.
TEST_F(InputRouterTest, AFocusedButtonThatGoesAwayHandsTheFocusToTheButtonsThatCame) {
  // With the accelerator and the wheel hidden, the buttons left after the panel closes are a menu
  // and not a dashboard. The next test keeps both, and there the focus hides instead.
  object("Canvas/Accelerator")->set_active(false);
  object("Canvas/Wheel")->set_active(false);
  object("Canvas/PausePanel")->set_active(true);
  tap_key(SDLK_DOWN);
  // The second Down puts the focus on Home, which then disappears along with its panel.
  tap_key(SDLK_DOWN);
  object("Canvas/PausePanel")->set_active(false);
  EXPECT_EQ(focused(), object("Canvas/PauseButton"));
}

TEST_F(InputRouterTest, AFocusLeftByAClosingPanelHidesOverTheDrivingControls) {
  object("Canvas/PausePanel")->set_active(true);
  tap_key(SDLK_DOWN);
  ASSERT_EQ(focused(), object("Canvas/PausePanel/Resume"));
  object("Canvas/PausePanel")->set_active(false);
  EXPECT_EQ(focused(), nullptr);
  // The hidden focus does not resume from Resume, which is gone; Tab begins again at the first
  // button.
  tap_key(SDLK_TAB);
  EXPECT_EQ(focused(), object("Canvas/PauseButton")) << "Tab still shows it while driving";
}

TEST_F(InputRouterTest, TheFocusReachesOnlyButtonsATapCouldReach) {
  object("Canvas/CoverPanel")->set_active(true);
  // The cover takes in the whole canvas, so no button is in reach and Tab has nothing to land on.
  tap_key(SDLK_TAB);
  EXPECT_EQ(focused(), nullptr);
  tap_key(SDLK_RETURN);
  EXPECT_EQ(a_clicks_ + b_clicks_ + pause_clicks_, 0);
}

TEST_F(InputRouterTest, AClickOrATouchHidesTheFocus) {
  tap_key(SDLK_TAB);
  ASSERT_NE(focused(), nullptr);
  // An empty spot, so it is the press itself that hides the focus and not a click on some button.
  mouse(true, 700, 400);
  mouse(false, 700, 400);
  EXPECT_EQ(focused(), nullptr);
  tap_key(SDLK_TAB);
  finger(true, 3, 700, 400);
  EXPECT_EQ(focused(), nullptr);
}

// A menu's back button opens the panel before it by name, and a settings panel's Close only hides
// it: Escape finds them by their names.
TEST_F(InputRouterTest, EscapeClosesTheTopmostPanelThroughItsBackOrCloseButton) {
  object("Canvas/PausePanel")->set_active(true);
  // Settings lies above the pause panel, so the first Escape must close Settings and only the
  // second may reach Resume.
  object("Canvas/SettingsPanel")->set_active(true);
  tap_key(SDLK_ESCAPE);
  EXPECT_FALSE(object("Canvas/SettingsPanel")->active_self());
  EXPECT_EQ(resume_clicks_, 0) << "one panel at a time";
  tap_key(SDLK_ESCAPE);
  EXPECT_EQ(resume_clicks_, 1);
}

// An ad takes the taps on its own rectangle, so the focus must not stand on what lies beneath.
TEST_F(InputRouterTest, NoFocusOrHoverOnAButtonUnderABannerAndKeysWaitForAFullScreenAd) {
  auto banner = h_.ads().display().create_banner_view("banner", ads::BannerSize::MediumRectangle,
                                                      ads::AdPosition::BottomLeft);
  banner->load_ad(ads::AdRequest::Builder().build());
  h_.frames(1);
  // If no banner were on screen, the checks below would say nothing about what it covers.
  ASSERT_EQ(h_.ads().display().banners_on_screen().size(), 1u);
  // Eight steps are more than one full round, as the ring has six buttons even with no banner, so
  // A would have come up if it could be reached.
  for (int i = 0; i < 8; ++i) {
    tap_key(SDLK_TAB);
    EXPECT_NE(focused(), object("Canvas/A")) << "A lies wholly under the banner";
  }
  while (focused() != object("Canvas/B")) tap_key(SDLK_TAB);
  // Hover is worked out from this list and the last mouse position. The list comes from the scene
  // alone, so the same one serves both checks.
  const std::vector<GameObject*> order = UiRaycaster::draw_order(h_.scene());
  mouse_move(150, 150, false);
  EXPECT_EQ(input_.hovered_button(order, viewport_), nullptr) << "the mouse over A is on the ad";
  mouse_move(450, 150, false);
  EXPECT_EQ(input_.hovered_button(order, viewport_), &button("B"));

  // The focus is on B when the ad opens, so an Enter let through would show up in B's count.
  show_interstitial();
  ASSERT_TRUE(overlay_.covering());
  EXPECT_EQ(focused(), nullptr) << "no ring over the ad";
  tap_key(SDLK_RETURN);
  tap_key(SDLK_TAB);
  EXPECT_EQ(b_clicks_, 0) << "Enter does not press through the ad";
}

// Game controllers through SDL's own game-controller layer, on a virtual pad that SDL drives like
// a real one: plugged in and out, buttons, sticks and triggers.
class GamepadTest : public InputRouterTest {
 protected:
  // SDL must be running before the first fixture is constructed, since the constructor plugs in a
  // pad, and SDL_Quit must wait until the last one has unplugged its pads.
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  // The work is done in a method because a failed ASSERT returns from the function it stands in,
  // which a constructor does not allow.
  GamepadTest() { plug_in(); }
  // Runs before the base class is destroyed, as unplug() still needs the router and the harness.
  // Pads go from the last to the first, and a pad still holding a button is let go this way too.
  ~GamepadTest() override {
    while (!pads_.empty()) unplug(pads_.size() - 1);
  }

  // Plugs in one more pad; the helpers below take its number, the first one by default.
  void plug_in() {
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // The pad must be in the list before axis() is called, because that looks it up by number.
    pads_.push_back(joystick);
    // A virtual pad's triggers run from -32768 (let go) to 32767; they start half pressed.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768, pads_.size() - 1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768, pads_.size() - 1);
  }
  // Pads after the removed one move down by a number.
  void unplug(std::size_t pad = 0) {
    // The id has to be read before the joystick is closed. It is needed because device indices
    // shift as pads come and go, while the instance id stays with its pad.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pads_[pad]);
    SDL_JoystickClose(pads_[pad]);
    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(pad));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    // Delivers the removal to the router, which then drops the pad and its holds.
    pump();
  }
  // This only sets the state of the virtual pad; the router hears of it when pump() turns the
  // state into events.
  void pad_button(SDL_GameControllerButton b, bool down, std::size_t pad = 0) {
    SDL_JoystickSetVirtualButton(pads_[pad], b, down ? 1 : 0);
    pump();
  }
  void tap_pad(SDL_GameControllerButton b, std::size_t pad = 0) {
    pad_button(b, true, pad);
    pad_button(b, false, pad);
  }
  void axis(SDL_GameControllerAxis a, Sint16 value, std::size_t pad = 0) {
    SDL_JoystickSetVirtualAxis(pads_[pad], a, value);
    pump();
  }
  // Updates the joysticks, hands the router all the events that SDL has queued, then runs a single
  // frame. One call may therefore carry several events into the same frame.
  void pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.handle(e, viewport_);
    h_.frames(1);
  }

  // The position in this list is the pad number that the helpers take.
  std::vector<SDL_Joystick*> pads_;
};

TEST_F(GamepadTest, APadPluggedInIsOpenedAndUnpluggingLetsGoOfWhatItHeld) {
  EXPECT_EQ(input_.gamepads().count(), 1u);
  pad_button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Level_Manager::isEngineStart) << "A holds the accelerator";
  EXPECT_EQ(input_.drive().throttle, 1.0f);
  // The test sends no button release, so the unplugging itself has to end the hold on the
  // accelerator.
  unplug();
  EXPECT_EQ(input_.gamepads().count(), 0u);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  EXPECT_EQ(input_.drive().throttle, 0.0f);
  plug_in();
  EXPECT_EQ(input_.gamepads().count(), 1u) << "plugged in again, it plays again";
  tap_pad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(pause_clicks_, 1);
}

// Each pad and the keyboard hold the pedal on their own: one letting go leaves the others' holds.
TEST_F(GamepadTest, APedalStaysHeldWhileAnotherPadOrKeyStillHoldsIt) {
  plug_in();
  ASSERT_EQ(input_.gamepads().count(), 2u);
  // The second pad presses first, then the first pad presses and lets go. If the pads shared one
  // hold, that release would end it.
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768, 0);
  EXPECT_TRUE(Level_Manager::isEngineStart) << "the second pad still holds it";
  // The trigger is analogue, so its value is compared with a tolerance; a key or a button gives
  // exactly 1.
  EXPECT_NEAR(input_.drive().throttle, 1.0f, 0.01f);
  key(SDLK_w, true);
  // Takes away the last pad that holds the pedal, which leaves only W.
  unplug(1);
  EXPECT_TRUE(Level_Manager::isEngineStart) << "W still holds it";
  EXPECT_EQ(input_.drive().throttle, 1.0f);
  key(SDLK_w, false);
  EXPECT_FALSE(Level_Manager::isEngineStart);
}

TEST_F(GamepadTest, TheRightTriggerAcceleratesTheLeftOneBrakesAndTheStickSteers) {
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(Level_Manager::isEngineStart) << "the trigger holds the pedal, so fuel burns";
  EXPECT_NEAR(input_.drive().throttle, 1.0f, 0.01f);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  EXPECT_NEAR(input_.drive().brake, 1.0f, 0.01f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  EXPECT_FLOAT_EQ(input_.drive().steer, -1.0f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
  EXPECT_LT(input_.drive().steer, -0.2f);
  EXPECT_GT(input_.drive().steer, -0.6f) << "half way over steers part way";
  // 7000 is about 0.21 of the stick's full travel, yet less than 0.05 is allowed. Steering
  // therefore has to start from zero at the edge of the dead zone and not take the raw position.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 7000);
  EXPECT_GT(input_.drive().steer, 0.0f);
  EXPECT_LT(input_.drive().steer, 0.05f) << "just past the dead zone steers gently, with no jump";
  // The dead zone has to end somewhere between this value and the 7000 above.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);
  EXPECT_EQ(input_.drive().steer, 0.0f) << "a stick resting off centre does not steer";
  key(SDLK_d, true);
  EXPECT_EQ(input_.drive().steer, 1.0f) << "a key held steers over the stick";
}

// While driving the face and shoulder buttons are the dashboard's: each works its control as a tap.
TEST_F(GamepadTest, WhileDrivingTheButtonsWorkThePedalsLightsAndIndicators) {
  int lights = 0, left = 0, right = 0;
  count_clicks("Lights", lights);
  count_clicks("LeftIndicator", left);
  count_clicks("RightIndicator", right);
  pad_button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(input_.drive().brake, 1.0f);
  pad_button(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(input_.drive().brake, 0.0f);
  struct Case {
    SDL_GameControllerButton button;
    // A reference, so the check reads the count after the tap and not the zero it held when the
    // list was made.
    const int& clicks;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_X, lights}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, left},
        Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, right}}) {
    tap_pad(c.button);
    EXPECT_EQ(c.clicks, 1) << "button " << c.button;
  }
  // Rules out that a tap also pressed some other button it should not have.
  EXPECT_EQ(a_clicks_ + b_clicks_ + pause_clicks_, 0);
  tap_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), nullptr) << "the d-pad shows no ring on the dashboard";
}

TEST_F(GamepadTest, YHoldsTheHornAndStartPressesPause) {
  auto* horn = h_.scene().find("Horn")->get_component<AudioSource>();
  pad_button(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_TRUE(horn->is_playing());
  pad_button(SDL_CONTROLLER_BUTTON_Y, false);
  EXPECT_TRUE(horn->is_paused());
  tap_pad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(pause_clicks_, 1);
}

TEST_F(GamepadTest, OnAPanelTheDpadMovesTheFocusAPressesAndBGoesBack) {
  object("Canvas/PausePanel")->set_active(true);
  tap_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  tap_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), object("Canvas/PausePanel/Home"));
  // One push and return is one step, from Home up to Resume. The stick has to come back to the
  // centre before it can be pushed again.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // the stick pushed up moves the focus as well
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(focused(), object("Canvas/PausePanel/Resume"));
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  EXPECT_EQ(input_.drive().throttle, 0.0f) << "the stick moving the focus does not drive";
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  tap_pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(resume_clicks_, 1);
  EXPECT_FALSE(Level_Manager::isEngineStart) << "on a panel A is no accelerator";
  tap_pad(SDL_CONTROLLER_BUTTON_B);
  // Resume leaves the panel open here, so B finds the same button again and the count goes from 1
  // to 2.
  EXPECT_EQ(resume_clicks_, 2) << "B presses the panel's back or resume button";
}

// With no driving control on screen the buttons are a menu: the d-pad goes to the nearest one
// that way and stays where nothing lies further.
TEST_F(GamepadTest, OnAMenuTheDpadGoesToTheNearestButtonThatWay) {
  // Without these two the d-pad works as on a menu; with them on screen it shows no focus at all.
  object("Canvas/Accelerator")->set_active(false);
  object("Canvas/Wheel")->set_active(false);
  while (focused() != object("Canvas/A")) tap_pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  // The moves are one walk, each starting where the one before it landed, so they cannot be
  // reordered. From A it goes right to B, stays there on Down, goes up to LeftIndicator, right to
  // RightIndicator and up to PauseButton, where a further Up changes nothing.
  const struct {
    SDL_GameControllerButton button;
    const char* lands_on;
  } moves[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Canvas/B"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Canvas/B"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "Canvas/LeftIndicator"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Canvas/RightIndicator"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "Canvas/PauseButton"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "Canvas/PauseButton"},
  };
  for (const auto& move : moves) {
    tap_pad(move.button);
    EXPECT_EQ(focused(), object(move.lands_on)) << "towards " << move.button;
  }
  // On a menu A presses the focused button, where on the dashboard it is the accelerator.
  tap_pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(pause_clicks_, 1);
}

TEST_F(GamepadTest, WhileAScriptPlaysThePadIsIgnored) {
  input_.set_player_enabled(false);
  // The trigger and the stick are left at full travel, so the zeros below show that held values
  // are ignored as well as presses.
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  tap_pad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(input_.drive().throttle, 0.0f);
  EXPECT_EQ(input_.drive().steer, 0.0f);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  EXPECT_EQ(pause_clicks_, 0);
}

// A full-screen panel keeps the pad from the controls beneath it, as it keeps a finger.
TEST_F(GamepadTest, PadButtonsDoNotReachControlsUnderAFullScreenPanel) {
  object("Canvas/CoverPanel")->set_active(true);
  auto* horn = h_.scene().find("Horn")->get_component<AudioSource>();
  for (auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START,
                 SDL_CONTROLLER_BUTTON_DPAD_DOWN}) {
    // The buttons stay down through the checks, so neither a press nor a hold may get past the
    // cover. The destructor lets go of them by unplugging the pad.
    pad_button(b, true);
  }
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_FALSE(Level_Manager::isEngineStart);
  EXPECT_FALSE(horn->is_playing());
  EXPECT_EQ(pause_clicks_, 0);
  EXPECT_EQ(focused(), nullptr);
}

}  // namespace
}  // namespace engine::desktop
