#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/ui/Text.h"
#include "progress/Attempt.h"

/// Runs a timed parking level: picks the layout and the car of the stored "SelectedLevel", counts
/// the level's 60 seconds down and fails the level when they run out.
class LevelHandler : public engine::Behaviour {
 private:
  engine::Ref<engine::AudioSource> timerunningClip;

 public:
  /// [0] the last-seconds voice, [1] the time-up voice.
  std::vector<engine::Ref<engine::AudioClip>> GamePlaySpeek;

 private:
  bool IsTimesUp = false;
  bool shotTime = false;

 public:
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> levelfailedPanel;
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> stayTimer;
  engine::Ref<engine::Transform> DestinationPoint;

 private:
  engine::Ref<engine::Transform> Destination;

 public:
  /// Index = level number - 1.
  std::vector<engine::Ref<engine::GameObject>> LevelArray;

 private:
  glm::vec3 pos{0.0f};
  engine::Ref<engine::Transform> CarsPostion;

 public:
  std::vector<engine::Ref<engine::GameObject>> Cars;
  /// Paint of each car, same index as `Cars`; shared for the run, so a colour lasts.
  std::vector<engine::Ref<engine::Material>> CarMaterialcolor;

  /// Seconds left in the level; carries over between loads and is set only for levels 1 to 17.
  static float Timer;
  /// The level number being played.
  static int SelectedLevel;

  static constexpr int kLevelCount = 17;
  static constexpr float kLevelSeconds = 60.0f;
  /// The time scale of a level that is won or lost: it looks frozen under its panel.
  static constexpr float kResultTimeScale = 0.0001f;

  static void describe(engine::Schema<LevelHandler>& s);

  void Start() override;
  void Update() override;

  engine::Sequence startAudioClip(engine::Ref<engine::AudioClip> sound);

  /// This load's attempt at the level: lost at time-up, by a third hit or a person, won by the
  /// stay countdown, and settled by whichever comes first.
  progress::Attempt& attempt() { return attempt_; }

 private:
  void set_up_level(int level);
  void place_destination_marker();
  void show_time(const std::string& text);
  void show_last_seconds();
  void time_up();

  progress::Attempt attempt_;
};
