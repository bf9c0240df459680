#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelHandler;

/// The driven car of a timed parking level: counts obstacle hits, fails on the third hit or on a
/// person, and completes the level once the car has stayed in the bay for the countdown.
class CarCollider : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> ITManager;
  /// [0] completion, [1] obstacle hit, [2] third hit, [3] person hit.
  std::vector<engine::Ref<engine::AudioClip>> soundclips;

 private:
  engine::Ref<engine::AudioSource> soundMaster;

 public:
  engine::Ref<engine::GameObject> timertext;
  engine::Ref<engine::GameObject> staytime;
  engine::Ref<engine::GameObject> LevelCompleted;
  engine::Ref<engine::GameObject> LevelFailed;
  bool crash = false;
  int levelcounter = 0;

 private:
  engine::Ref<LevelHandler> handler;

 public:
  engine::Ref<engine::Text> StayText;
  engine::Ref<engine::GameObject> CrashCamera;
  /// Markers of the first and second hit.
  std::vector<engine::Ref<engine::Image>> HitImages;
  int counter = 0;
  float stayTimer = kStaySeconds;

 private:
  engine::Ref<engine::Transform> findTarget;

 public:
  engine::Ref<engine::Transform> Arrow;

 private:
  engine::Ref<engine::Transform> CarTranformation;

 public:
  static constexpr float kStaySeconds = 5.0f;

  static void describe(engine::Schema<CarCollider>& s);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Sequence SlowMotionCameraEffect();
  engine::Sequence SoundMaster(engine::Ref<engine::AudioClip> sound);

 private:
  void hit_obstacle();
  void hit_person();
  void show_failed();
  void complete_level(engine::GameObject& bay);
  void play(int clip);
  void lose_level();
  bool level_won() const;
  bool level_over() const;
};
