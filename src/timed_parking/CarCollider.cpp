#include "timed_parking/CarCollider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/PrefKeys.h"
#include "timed_parking/LevelHandler.h"
#include "timed_parking/SceneRefs.h"
#include "timed_parking/SourceClip.h"

ENGINE_REGISTER(CarCollider);

namespace {

constexpr int kCompletedClip = 0;
constexpr int kHitClip = 1;
constexpr int kThirdHitClip = 2;
constexpr int kPersonClip = 3;
// Two hits are forgiven; `counter` never goes past this.
constexpr int kForgivenHits = 2;
constexpr float kCompleteBelow = 1.0f;
// Far beyond any level's 60 seconds, so that time-up cannot follow a completion.
constexpr float kCompletedTimer = 100000.0f;
constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionSeconds = 0.75f;

// The object whose tag says what the car touched: the other body's, or the collider's own when
// it has no body.
const engine::GameObject& touched(const engine::Collision& collision) {
  if (collision.rigidbody != nullptr) return collision.rigidbody->game_object();
  return collision.game_object();
}

bool is_bay(const engine::Collider& other) {
  return other.game_object().compare_tag("LevelCompletedTag");
}

}  // namespace

void CarCollider::describe(engine::Schema<CarCollider>& s) {
  s.field("ITManager", &CarCollider::ITManager)
      .field("soundclips", &CarCollider::soundclips)
      .field("soundMaster", &CarCollider::soundMaster)
      .field("timertext", &CarCollider::timertext)
      .field("staytime", &CarCollider::staytime)
      .field("LevelCompleted", &CarCollider::LevelCompleted)
      .field("LevelFailed", &CarCollider::LevelFailed)
      .field("crash", &CarCollider::crash)
      .field("levelcounter", &CarCollider::levelcounter)
      .field("handler", &CarCollider::handler)
      .field("StayText", &CarCollider::StayText)
      .field("CrashCamera", &CarCollider::CrashCamera)
      .field("HitImages", &CarCollider::HitImages)
      .field("counter", &CarCollider::counter)
      .field("stayTimer", &CarCollider::stayTimer)
      .field("findTarget", &CarCollider::findTarget)
      .field("Arrow", &CarCollider::Arrow)
      .field("CarTranformation", &CarCollider::CarTranformation)
      .sequence("SlowMotionCameraEffect", &CarCollider::SlowMotionCameraEffect);
}

void CarCollider::Start() {
  const engine::Scene& scene = engine::SceneManager::active_scene();
  engine::GameObject* target = scene.find_with_tag("DestinationTag");
  findTarget.reset(target != nullptr ? &target->transform() : nullptr);
  engine::GameObject* player = scene.find_with_tag("Player");
  CarTranformation.reset(player != nullptr ? &player->transform() : nullptr);
  levelcounter = LevelHandler::SelectedLevel;
  handler.reset(scene.find_object_of_type<LevelHandler>());
  soundMaster.reset(get_component<engine::AudioSource>());
}

void CarCollider::Update() {
  // Keeps this object on the car's position; its rotation is not touched.
  if (ITManager) ITManager->set_position(transform().position());
  // A level number without a layout has no destination to point at.
  if (Arrow && findTarget) Arrow->look_at(findTarget->position());
  soundMaster.reset(get_component<engine::AudioSource>());
}

void CarCollider::OnCollisionEnter(engine::Collision& collision) {
  // A completed level stays completed: what the car hits afterwards costs nothing.
  if (level_won()) return;
  const engine::GameObject& other = touched(collision);
  if (other.compare_tag("ColliderTag")) {
    hit_obstacle();
  } else if (other.compare_tag("PersonHit")) {
    hit_person();
  }
}

void CarCollider::hit_obstacle() {
  if (counter >= kForgivenHits) {
    lose_level();
    show_failed();
    play(kThirdHitClip);
    crash = true;
    start_sequence(SlowMotionCameraEffect());
    return;
  }
  start_sequence(SlowMotionCameraEffect());
  if (engine::Image* marker = timed_parking::entry(HitImages, counter)) {
    marker->color = engine::Color::red();
  }
  play(kHitClip);
  ++counter;
}

void CarCollider::hit_person() {
  lose_level();
  show_failed();
  engine::Time::set_time_scale(LevelHandler::kResultTimeScale);
  play(kPersonClip);
}

void CarCollider::show_failed() {
  timed_parking::set_shown(timertext, false);
  timed_parking::set_shown(staytime, false);
  timed_parking::set_shown(LevelFailed, true);
}

void CarCollider::OnTriggerStay(engine::Collider& other) {
  // A bay removed by a completion earlier in this frame is gone for good.
  if (!is_bay(other) || other.game_object().destroy_pending()) return;
  // A level lost (or already won) is over: standing in the bay can no longer complete it.
  if (level_over()) return;
  if (StayText) StayText->game_object().set_active(true);
  stayTimer -= engine::Time::delta_time();
  if (StayText) StayText->text = timed_parking::seconds_text(stayTimer, 0);
  if (stayTimer < kCompleteBelow) complete_level(other.game_object());
}

void CarCollider::complete_level(engine::GameObject& bay) {
  if (handler) handler->attempt().win();
  timed_parking::set_shown(LevelCompleted, true);
  timed_parking::set_shown(staytime, false);
  LevelHandler::Timer = kCompletedTimer;
  timed_parking::set_shown(timertext, false);
  engine::destroy(bay);
  engine::Time::set_time_scale(LevelHandler::kResultTimeScale);
  play(kCompletedClip);
  engine::Prefs& prefs = engine::prefs();
  if (prefs.get_int(progress::kLevelUnlocked) < levelcounter) {
    prefs.set_int(progress::kLevelUnlocked, levelcounter);
  }
}

void CarCollider::OnTriggerExit(engine::Collider& other) {
  if (!is_bay(other)) return;
  if (StayText) StayText->game_object().set_active(false);
  stayTimer = kStaySeconds;
}

void CarCollider::lose_level() {
  if (handler) handler->attempt().lose();
}

// Without a level controller there is no attempt to keep, and the car plays on.
bool CarCollider::level_won() const {
  return handler && handler->attempt().won();
}

bool CarCollider::level_over() const {
  return handler && !handler->attempt().open();
}

// Starts the clip as its own sequence, so the caller carries on at once.
void CarCollider::play(int clip) {
  start_sequence(SoundMaster(timed_parking::entry_ref(soundclips, clip)));
}

engine::Sequence CarCollider::SlowMotionCameraEffect() {
  timed_parking::set_shown(CrashCamera, true);
  engine::Time::set_time_scale(kSlowMotionScale);
  co_await engine::wait_seconds(kSlowMotionSeconds);
  // A level that ended meanwhile (this very hit, time-up, the bay) stays standing still under
  // its panel rather than driving on.
  engine::Time::set_time_scale(level_over() ? LevelHandler::kResultTimeScale : 1.0f);
  timed_parking::set_shown(CrashCamera, false);
}

// `sound` is taken by value because play() passes a temporary; the sequence keeps its own copy for
// as long as it is suspended.
engine::Sequence CarCollider::SoundMaster(engine::Ref<engine::AudioClip> sound) {
  co_await timed_parking::play_for_clip_length(soundMaster, sound);
}
