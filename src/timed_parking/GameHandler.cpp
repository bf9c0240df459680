/*
 * Turns the level's buttons into changes of time scale, steering mode and scene. Retry, home and
 * next level put time back to normal, then start a sequence that shows the loading panel, waits
 * and loads a scene. Those waits count scaled seconds, so the time scale has to be restored first.
 * Home and next level both end in "Garage" and differ in the static flag they leave for
 * MainMenuButtonHandler::Start. Resume asks the LevelHandler's attempt whether the level is still
 * being played.
 */
#include "timed_parking/GameHandler.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "timed_parking/LevelHandler.h"
#include "timed_parking/MainMenuButtonHandler.h"
#include "timed_parking/SceneRefs.h"

ENGINE_REGISTER(GameHandler);

namespace {

// At this scale one scaled second takes 100,000 real ones, so a wait begun while paused would in
// practice not end.
constexpr float kPausedScale = 0.00001f;
constexpr float kInstructionScale = 0.2f;
// The voice's last words run into play: the slow motion ends this long before the clip does.
constexpr float kInstructionTail = 2.3f;
constexpr float kLoadingSeconds = 1.0f;
constexpr float kHomeSeconds = 0.5f;

}  // namespace

void GameHandler::describe(engine::Schema<GameHandler>& s) {
  s.field("PauseMenuPanel", &GameHandler::PauseMenuPanel)
      .field("LoadingPenel", &GameHandler::LoadingPenel)
      .field("steering", &GameHandler::steering)
      .field("tlte", &GameHandler::tlte)
      .field("acceration", &GameHandler::acceration)
      .field("SportsCars", &GameHandler::SportsCars)
      .field("instruction", &GameHandler::instruction)
      .method("PauseBtn", &GameHandler::PauseBtn)
      .method("OnResumeBtn", &GameHandler::OnResumeBtn)
      .method("OnRetry", &GameHandler::OnRetry)
      .method("OnHome", &GameHandler::OnHome)
      .method("NextLevel", &GameHandler::NextLevel)
      .method("OnQuit", &GameHandler::OnQuit)
      .method("Onsteeting", &GameHandler::Onsteeting)
      .method("Ontlte", &GameHandler::Ontlte)
      .method("Onacceration", &GameHandler::Onacceration)
      .sequence("startFirstText", &GameHandler::startFirstText)
      .sequence("Home", &GameHandler::Home);
}

void GameHandler::Start() {
  timed_parking::set_shown(steering, true);
  start_sequence(startFirstText());
}

void GameHandler::PauseBtn() {
  engine::Time::set_time_scale(kPausedScale);
  timed_parking::set_shown(PauseMenuPanel, true);
}

// Resume can't simply restore 1: the pause overwrote the scale, so the right one is worked out
// again from the attempt.
void GameHandler::OnResumeBtn() {
  // A level already won or lost goes back to standing still under its panel, not to play.
  engine::Time::set_time_scale(level_over() ? LevelHandler::kResultTimeScale : 1.0f);
  timed_parking::set_shown(PauseMenuPanel, false);
}

// The chosen level stays in the store, so loading "GamePlay" again makes LevelHandler::Start set
// up the same level.
void GameHandler::OnRetry() {
  engine::Time::set_time_scale(1.0f);
  start_leaving(Loading("GamePlay"));
}

void GameHandler::OnHome() {
  engine::Time::set_time_scale(1.0f);
  start_leaving(Loading("Garage"));
  // Setting this after the sequence has started is early enough, since Loading waits a second
  // before it asks for the scene. Being static, the flag outlives this scene.
  MainMenuButtonHandler::LevelSelectionPanel = false;
}

void GameHandler::NextLevel() {
  engine::Time::set_time_scale(1.0f);
  start_leaving(Home());
  MainMenuButtonHandler::LevelSelectionPanel = true;
}

void GameHandler::OnQuit() {
  engine::Application::quit();
}

// The three mode handlers are named for the button pressed, which is the mode being left, not the
// one entered: the wheel button turns tilt on, the tilt button turns both off, and the third
// brings the wheel back.
void GameHandler::Onsteeting() {
  set_mode(/*tilt=*/true, /*wheel=*/false);
}

void GameHandler::Ontlte() {
  set_mode(/*tilt=*/false, /*wheel=*/false);
}

void GameHandler::Onacceration() {
  set_mode(/*tilt=*/false, /*wheel=*/true);
}

// Each mode shows the one button that leads on to the next, so the visible button cycles the
// modes: steering wheel, tilt, both off, steering wheel.
void GameHandler::set_mode(bool tilt, bool wheel) {
  engine::VehicleController::tiltSteering = tilt;
  engine::VehicleController::steeringWheel = wheel;
  timed_parking::set_shown(steering, wheel);
  timed_parking::set_shown(tlte, tilt);
  timed_parking::set_shown(acceration, !tilt && !wheel);
}

// A scene without a LevelHandler counts as not over, so resume then returns to full speed.
bool GameHandler::level_over() {
  auto* level = engine::SceneManager::active_scene().find_object_of_type<LevelHandler>();
  return level != nullptr && !level->attempt().open();
}

float GameHandler::instruction_length() const {
  const engine::AudioSource* voice =
      instruction ? instruction->get_component<engine::AudioSource>() : nullptr;
  if (voice == nullptr || !voice->clip) {
    // Without a clip the slow motion must still end, or the whole level would crawl.
    engine::log_warning("GameHandler: the instruction has no voice clip");
    return 0.0f;
  }
  return voice->clip->length();
}

engine::Sequence GameHandler::startFirstText() {
  engine::Time::set_time_scale(kInstructionScale);
  timed_parking::set_shown(instruction, true);
  // A clip of 6.3 seconds gives a wait of 4 scaled seconds.
  co_await engine::wait_seconds(instruction_length() - kInstructionTail);
  engine::Time::set_time_scale(1.0f);
  timed_parking::set_shown(instruction, false);
}

engine::Sequence GameHandler::Home() {
  timed_parking::set_shown(LoadingPenel, true);
  co_await engine::wait_seconds(kHomeSeconds);
  engine::SceneManager::load_scene("Garage");
}

// The scene name is taken by value because the sequence goes on after its caller has returned; a
// reference to the caller's temporary string would dangle after the wait.
engine::Sequence GameHandler::Loading(std::string text) {
  timed_parking::set_shown(LoadingPenel, true);
  co_await engine::wait_seconds(kLoadingSeconds);
  engine::SceneManager::load_scene(text);
  // This still runs, because load_scene only asks for the change, which comes at the next frame.
  timed_parking::set_shown(LoadingPenel, false);
}
