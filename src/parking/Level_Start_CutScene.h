#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

/// The camera of a level's intro: flies through its waypoints with the car in view, then hands
/// the view to the vehicle camera. Starts whenever it becomes active.
class Level_Start_CutScene : public engine::Behaviour {
  std::vector<engine::Ref<engine::Transform>> waypoints;
  engine::Ref<engine::GameObject> StartEngineButton;
  engine::Ref<engine::GameObject> driveCam;
  engine::Ref<engine::GameObject> Fade;
  engine::Ref<engine::GameObject> CutSceneObj;
  float animSpeedd = 0.0f;
  engine::Ref<engine::Transform> Bus;

 public:
  float minStopDistance = 0.1f;

 private:
  engine::Ref<engine::Transform> finalPosition;

 public:
  static void describe(engine::Schema<Level_Start_CutScene>& s);

  void OnEnable() override;

  void SkipCutScene();
  void SetDriveCam();

  engine::Sequence StartCamAnimation();
  engine::Sequence FinalAnimation();

 private:
  void finish_intro();
  void step_towards(const glm::vec3& target, float t);
};
