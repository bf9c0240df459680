/*
 * Moves the camera one small step per frame, in two separate sequences. OnEnable finds the car,
 * turns the drive camera off and starts StartCamAnimation, which visits the waypoints in order and
 * ends in finish_intro; SkipCutScene goes straight to the same hand-over. SetDriveCam starts
 * FinalAnimation, a move to finalPosition that switches no camera. Both sequences share
 * step_towards, with animSpeedd setting the pace and minStopDistance deciding arrival.
 */
#include "parking/Level_Start_CutScene.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"

ENGINE_REGISTER(Level_Start_CutScene);

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

void set_camera(engine::GameObject* object, bool on) {
  if (object == nullptr) return;
  if (auto* camera = object->get_component<engine::Camera>()) camera->set_enabled(on);
}

}  // namespace

void Level_Start_CutScene::describe(engine::Schema<Level_Start_CutScene>& s) {
  s.field("waypoints", &Level_Start_CutScene::waypoints)
      .field("StartEngineButton", &Level_Start_CutScene::StartEngineButton)
      .field("driveCam", &Level_Start_CutScene::driveCam)
      .field("Fade", &Level_Start_CutScene::Fade)
      .field("CutSceneObj", &Level_Start_CutScene::CutSceneObj)
      .field("animSpeedd", &Level_Start_CutScene::animSpeedd)
      .field("Bus", &Level_Start_CutScene::Bus)
      .field("minStopDistance", &Level_Start_CutScene::minStopDistance)
      .field("finalPosition", &Level_Start_CutScene::finalPosition)
      .method("SkipCutScene", &Level_Start_CutScene::SkipCutScene)
      .method("SetDriveCam", &Level_Start_CutScene::SetDriveCam)
      .sequence("StartCamAnimation", &Level_Start_CutScene::StartCamAnimation)
      .sequence("FinalAnimation", &Level_Start_CutScene::FinalAnimation);
}

void Level_Start_CutScene::OnEnable() {
  auto* car = engine::SceneManager::active_scene().find_object_of_type<engine::VehicleController>();
  // Replaces any Bus set before. Without a vehicle in the scene it is empty, and step_towards then
  // moves the camera without turning it.
  Bus = car != nullptr ? &car->transform() : nullptr;
  show(Fade, true);
  show(StartEngineButton, false);
  set_camera(driveCam.get(), false);
  start_sequence(StartCamAnimation());
}

void Level_Start_CutScene::SkipCutScene() {
  finish_intro();
}

void Level_Start_CutScene::SetDriveCam() {
  show(StartEngineButton, false);
  start_sequence(FinalAnimation());
}

// An empty waypoint list ends the intro on the first step. animSpeedd must be above 0, since at
// its default of 0 the camera does not move.
engine::Sequence Level_Start_CutScene::StartCamAnimation() {
  std::size_t index = 0;
  for (;;) {
    if (index >= waypoints.size()) {
      finish_intro();
      co_await engine::next_frame();
      co_return;
    }
    // A waypoint removed from the scene counts as reached.
    if (const engine::Ref<engine::Transform>& waypoint = waypoints[index]) {
      // t is the share of the remaining distance covered in this frame: animSpeedd 3 and a frame
      // of 0.02 s give 0.06, so a camera 10 units away moves 0.6. The upper clamp keeps a long
      // frame from overshooting.
      const float t = std::clamp(animSpeedd * engine::Time::unscaled_delta_time(), 0.0f, 1.0f);
      const glm::vec3 target = waypoint->position();
      step_towards(target, t);
      // Steps shrink as the camera nears the target and may not land on it exactly, so closeness
      // counts as arrival.
      if (glm::distance(transform().position(), target) <= minStopDistance) ++index;
    } else {
      ++index;
    }
    co_await engine::next_frame();
  }
}

engine::Sequence Level_Start_CutScene::FinalAnimation() {
  co_await engine::next_frame();
  while (finalPosition &&
         glm::distance(transform().position(), finalPosition->position()) >= minStopDistance) {
    // Scaled time here, unlike the intro, so this move slows down with the game.
    const float t = std::clamp(animSpeedd * engine::Time::delta_time(), 0.0f, 1.0f);
    step_towards(finalPosition->position(), t);
    co_await engine::next_frame();
  }
  co_await engine::next_frame();
}

void Level_Start_CutScene::finish_intro() {
  set_camera(&game_object(), false);
  set_camera(driveCam.get(), true);
  show(CutSceneObj, false);
  show(Fade, true);
  set_enabled(false);
}

void Level_Start_CutScene::step_towards(const glm::vec3& target, float t) {
  engine::Transform& camera = transform();
  const glm::vec3 position = camera.position();
  camera.set_position(position + (target - position) * t);
  if (Bus) camera.look_at(Bus->position());
}
