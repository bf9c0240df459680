/*
 * Sets up the stored level once, then runs its clock every frame. Start switches on the layout and
 * car from a fixed table, paints the car if the table says so, fills the timer and puts a marker
 * above the parking bay. Update lowers the timer and passes through up to three stages, each
 * writing over the text of the one before: plain seconds, red seconds with a voice, and time-up.
 * One-shot flags keep the voices and the fail from repeating, while the text is written again each
 * frame.
 */
#include "timed_parking/LevelHandler.h"

#include <array>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/PrefKeys.h"
#include "timed_parking/SceneRefs.h"
#include "timed_parking/SourceClip.h"

ENGINE_REGISTER(LevelHandler);

// Static, so an unknown level number keeps the last level's remainder. On the first load that is
// 0, which is below the time-up limit, and the first Update fails the level.
float LevelHandler::Timer = 0.0f;
int LevelHandler::SelectedLevel = 0;

namespace {

// One row per level. `layout` indexes LevelArray, while `car` indexes both Cars and
// CarMaterialcolor, so those two lists must keep the same order. If kLevelCount grows without a
// new row, the extra entry is zero-filled: layout 0, car 0, no paint.
struct LevelSetup {
  int layout;
  int car;
  std::optional<engine::Color> paint;
};

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// Levels 1 to 17 in order. Levels without a paint keep whatever colour an earlier level of the run
// gave the car's material.
const std::array<LevelSetup, LevelHandler::kLevelCount> kLevels{{
    {0, 0, std::nullopt},
    {1, 1, std::nullopt},
    {2, 3, std::nullopt},
    {3, 2, std::nullopt},
    {4, 1, kBlack},
    {5, 5, std::nullopt},
    {6, 4, std::nullopt},
    {7, 1, kWhite},
    {8, 0, kBlack},
    {9, 4, kYellow},
    {10, 2, kBlue},
    {11, 5, kGrey},
    {12, 3, kGreen},
    {13, 0, kCyan},
    {14, 1, kGrey},
    {15, 3, kBlack},
    {16, 4, kRed},
}};

constexpr float kLastSeconds = 11.0f;
// Time is up below 1, not at 0, so a level that starts at 60 gives about 59 seconds of play.
constexpr float kTimeUpBelow = 1.0f;
constexpr glm::vec3 kMarkerOffset{0.0f, 4.0f, 0.0f};
constexpr const char* kTimeUpText = "Timer's Up";

// Only switches on, so the other layouts and cars must already be inactive in the scene. A missing
// entry is logged and the set-up goes on, which lets the timer be filled even without a car.
void show_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                const char* what) {
  if (engine::GameObject* object = timed_parking::entry(list, index)) {
    object->set_active(true);
  } else {
    engine::log_error("LevelHandler: no {} at index {}", what, index);
  }
}

}  // namespace

void LevelHandler::describe(engine::Schema<LevelHandler>& s) {
  s.order(-10)
      .field("timerunningClip", &LevelHandler::timerunningClip)
      .field("GamePlaySpeek", &LevelHandler::GamePlaySpeek)
      .field("IsTimesUp", &LevelHandler::IsTimesUp)
      .field("shotTime", &LevelHandler::shotTime)
      .field("timerText", &LevelHandler::timerText)
      .field("levelfailedPanel", &LevelHandler::levelfailedPanel)
      .field("LevelComplete", &LevelHandler::LevelComplete)
      .field("stayTimer", &LevelHandler::stayTimer)
      .field("DestinationPoint", &LevelHandler::DestinationPoint)
      .field("Destination", &LevelHandler::Destination)
      .field("LevelArray", &LevelHandler::LevelArray)
      .field("pos", &LevelHandler::pos)
      .field("CarsPostion", &LevelHandler::CarsPostion)
      .field("Cars", &LevelHandler::Cars)
      .field("CarMaterialcolor", &LevelHandler::CarMaterialcolor)
      .static_field("Timer", &LevelHandler::Timer)
      .static_field("SelectedLevel", &LevelHandler::SelectedLevel);
}

void LevelHandler::Start() {
  // Replaces any offset the scene gave this field; the audio source below is likewise taken from
  // this object.
  pos = kMarkerOffset;
  timerunningClip.reset(get_component<engine::AudioSource>());
  SelectedLevel = engine::prefs().get_int(progress::kSelectedLevel);
  if (SelectedLevel >= 1 && SelectedLevel <= kLevelCount) {
    set_up_level(SelectedLevel);
  } else {
    engine::log_warning("LevelHandler: no level {}; the timer stays at {}", SelectedLevel, Timer);
  }
  // Has to follow the set-up: the tag search finds active objects, so a bay inside a layout turns
  // up only once that layout is on.
  place_destination_marker();
}

void LevelHandler::set_up_level(int level) {
  // Level numbers start at 1 and rows at 0: level 5 reads row 4, which is layout 4 with car 1 in
  // black. The range check in Start keeps this index valid.
  const LevelSetup& setup = kLevels[static_cast<std::size_t>(level - 1)];
  show_entry(LevelArray, setup.layout, "layout");
  show_entry(Cars, setup.car, "car");
  if (setup.paint) {
    if (engine::Material* paint = timed_parking::entry(CarMaterialcolor, setup.car)) {
      paint->set_color(*setup.paint);
    } else {
      engine::log_error("LevelHandler: no paint material for car {}", setup.car);
    }
  }
  Timer = kLevelSeconds;
}

void LevelHandler::place_destination_marker() {
  engine::GameObject* target = engine::SceneManager::active_scene().find_with_tag("DestinationTag");
  Destination.reset(target != nullptr ? &target->transform() : nullptr);
  if (!Destination) {
    engine::log_warning("LevelHandler: no active object tagged DestinationTag");
    return;
  }
  // A bay at (10, 0, 5) puts the marker at (10, 4, 5).
  if (DestinationPoint) DestinationPoint->set_position(Destination->position() + pos);
}

void LevelHandler::Update() {
  Timer -= engine::Time::delta_time();
  show_time(timed_parking::seconds_text(Timer, 0));
  // With 10.456 seconds left the line above writes "10" and this call replaces it with "10.46".
  // Swapping the two would lose the decimals.
  if (Timer < kLastSeconds) show_last_seconds();
  if (Timer < kTimeUpBelow) time_up();
}

// The display is only a view of the timer: without it the level still runs out of time.
void LevelHandler::show_time(const std::string& text) {
  if (timerText) timerText->text = text;
}

void LevelHandler::show_last_seconds() {
  show_time(timed_parking::seconds_text(Timer, 2));
  if (timerText) timerText->color = engine::Color::red();
  // Only the voice is held to one start; the text and colour above are renewed every frame.
  if (shotTime) return;
  shotTime = true;
  start_sequence(startAudioClip(timed_parking::entry_ref(GamePlaySpeek, 0)));
}

// Runs on every frame once the timer is below 1, because Update has just written the seconds again
// and the text must be put back.
void LevelHandler::time_up() {
  show_time(kTimeUpText);
  if (!IsTimesUp) {
    // Marked first: a missing panel or clip must not replay the time-up on every later frame.
    IsTimesUp = true;
    attempt_.lose();
    // Uses the same source as the last-seconds voice and replaces its clip. The wait that follows
    // runs at the result time scale, where 2 scaled seconds take 20,000 real ones, so the source
    // in effect stays on under the panel.
    start_sequence(startAudioClip(timed_parking::entry_ref(GamePlaySpeek, 1)));
    if (LevelComplete) engine::destroy(*LevelComplete);
    engine::Time::set_time_scale(kResultTimeScale);
    timed_parking::set_shown(levelfailedPanel, true);
  }
  // Outside the guard on purpose of repetition: the stay display is hidden again each frame, even
  // if something shows it after time-up.
  timed_parking::set_shown(stayTimer, false);
}

engine::Sequence LevelHandler::startAudioClip(engine::Ref<engine::AudioClip> sound) {
  co_await timed_parking::play_for_clip_length(timerunningClip, sound);
}
