/*
 * Runs a timed route past tagged checkpoints. Start reads the level from the preferences, places
 * the car at that route's starting point and starts the clock; OnTriggerEnter then turns each
 * touched tag into a step along the route. The static table supplies times and tags, and the
 * scene's Level_ lists supply the matching objects, so both must keep the same order. Water, the
 * clock and the return tag compete to end the level, and attempt_ lets the first of them decide.
 */
#include "career/Game_Play.h"

#include <cmath>

#include "career/SceneSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(Game_Play);

namespace {

// Close to a standstill but not zero: at this scale one second of game time takes 100,000 real
// seconds.
constexpr float kPausedTimeScale = 0.00001f;
constexpr float kCompleteDelay = 4.0f;
constexpr float kReturnHold = 3.0f;
// The last route starts facing the way the car stands in the scene, not its marker's way.
constexpr int kKeepsSceneRotation = 14;

// Counts from 1: the prefix "3Chk_point_" with count 2 gives "3Chk_point_1" and "3Chk_point_2".
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> tags;
  for (int i = 1; i <= count; ++i) tags.push_back(prefix + std::to_string(i));
  return tags;
}

const std::array<Game_Play::RouteTable, Game_Play::kRouteCount>& table() {
  // The row index is the level number from the preferences, so row 0 belongs to Level_1. Tags are
  // compared exactly, so odd spellings such as "bACK2" must stay equal to the tags in the scene.
  static const std::array<Game_Play::RouteTable, Game_Play::kRouteCount> routes{{
      {50, "Start", {"Chk_point_1"}, "End_State", 5, 5, "back1"},
      {60, "2Start", {"2Chk_point_1"}, "2End_State", 4, 3, "bACK2"},
      {70, "3Start", numbered("3Chk_point_", 2), "3End", 4, 3, "back3"},
      {90, "4Start", numbered("4Chk_point_", 3), "4End", 4, 3, "back4"},
      {110, "5Start", numbered("5chk_", 4), "5End", 4, 3, "back5"},
      {120, "6Start", numbered("6chk_", 5), "6End", 4, 3, "back6"},
      {120, "7Start", numbered("7chk_", 3), "7End", 4, 4, "back7"},
      {120, "8Start", numbered("8chk_", 3), "8End", 4, 3, "back8"},
      {120, "9Start", numbered("9chk_", 3), "9End", 4, 3, "back9"},
      {130, "10Start", numbered("10chk_", 6), "10End", 4, 4, "back10"},
      {150, "11Start", numbered("11chk_", 6), "11End", 4, 3, "back11"},
      {150, "12Start", numbered("12chk_", 5), "12End", 4, 3, "back12"},
      {140, "13Start", numbered("13chk_", 6), "13End", 4, 3, "back13"},
      {140, "14Start", numbered("14chk_", 6), "14End", 4, 3, "back14"},
      {150, "15Start", numbered("15chk_", 6), "15End", 4, 3, "back15"},
  }};
  return routes;
}

// Gives null both for an index outside the list and for an entry left unset, so lists may be
// shorter than the table expects; show_entry then does nothing.
engine::GameObject* entry(const Game_Play::Route& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void show_entry(const Game_Play::Route& list, int index, bool shown) {
  if (engine::GameObject* object = entry(list, index)) object->set_active(shown);
}

}  // namespace

// Null means there is no such route. Start relies on this for a stored level outside the table;
// route_tag dereferences the result and must be given a valid index.
const Game_Play::RouteTable* Game_Play::route_table(int level) {
  if (level < 0 || level >= kRouteCount) return nullptr;
  return &table()[static_cast<std::size_t>(level)];
}

void Game_Play::describe(engine::Schema<Game_Play>& schema) {
  schema.field("time", &Game_Play::time)
      .field("TimeText", &Game_Play::TimeText)
      .field("Men", &Game_Play::Men)
      .field("girl", &Game_Play::girl)
      .field("arrow", &Game_Play::arrow)
      .field("Target", &Game_Play::Target)
      .field("starting_Point", &Game_Play::starting_Point)
      .field("Levels", &Game_Play::Levels)
      .field("Level_1", &Game_Play::Level_1)
      .field("Level_2", &Game_Play::Level_2)
      .field("Level_3", &Game_Play::Level_3)
      .field("Level_4", &Game_Play::Level_4)
      .field("Level_5", &Game_Play::Level_5)
      .field("Level_6", &Game_Play::Level_6)
      .field("Level_7", &Game_Play::Level_7)
      .field("Level_8", &Game_Play::Level_8)
      .field("Level_9", &Game_Play::Level_9)
      .field("Level_10", &Game_Play::Level_10)
      .field("Level_11", &Game_Play::Level_11)
      .field("Level_12", &Game_Play::Level_12)
      .field("Level_13", &Game_Play::Level_13)
      .field("Level_14", &Game_Play::Level_14)
      .field("Level_15", &Game_Play::Level_15)
      .field("Fail", &Game_Play::Fail)
      .field("Compelete", &Game_Play::Compelete)
      .field("Pause", &Game_Play::Pause)
      .field("timer", &Game_Play::timer)
      .field("s", &Game_Play::s)
      .field("flag", &Game_Play::flag)
      .field("FlagFail", &Game_Play::FlagFail)
      .method("ShowFailAd", &Game_Play::ShowFailAd)
      .method("ShowCompleteAd", &Game_Play::ShowCompleteAd)
      .sequence("TimerCo", &Game_Play::TimerCo);
}

// The order must follow the rows of the table, because one index is used for both.
std::array<Game_Play::Route*, Game_Play::kRouteCount> Game_Play::routes() {
  return {&Level_1, &Level_2,  &Level_3,  &Level_4,  &Level_5,  &Level_6,  &Level_7, &Level_8,
          &Level_9, &Level_10, &Level_11, &Level_12, &Level_13, &Level_14, &Level_15};
}

void Game_Play::Awake() {
  // The time scale is shared by the whole engine, and an attempt that ended in a panel leaves it
  // near zero.
  engine::Time::set_time_scale(1.0f);
}

void Game_Play::Start() {
  engine::Time::set_time_scale(1.0f);
  auto& prefs = engine::prefs();
  flag = prefs.get_int(progress::kLevel);
  career::apply_sound_key(prefs.get_int(progress::kSoundCheck), 1, 2);
  const RouteTable* route = route_table(flag);
  // Without a route the car keeps its place in the scene, and no clock is started.
  if (route == nullptr) return;
  if (engine::GameObject* start = entry(starting_Point, flag)) {
    transform().set_position(start->transform().position());
    if (flag != kKeepsSceneRotation) transform().set_rotation(start->transform().rotation());
  }
  // Replaces whatever time the scene set, so the table decides how long the level lasts.
  timer = route->time;
  engine::Time::set_time_scale(1.0f);
  show_entry(*routes()[static_cast<std::size_t>(flag)], 0, true);
  show_entry(Levels, flag, true);
  show_time();
  // Started by name because the win stops it by the same name.
  start_sequence("TimerCo");
}

void Game_Play::Update() {
  // Turns the arrow afresh each frame, as the car moves; with no target it keeps its last
  // direction.
  if (arrow && Target) arrow->transform().look_at(Target->transform().position());
}

void Game_Play::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& touched = other.game_object();
  const std::string& tag = touched.tag();
  if (tag == "water") {
    // Water loses the level at once, without waiting for the clock.
    engine::log_info("this is water");
    // A level already won (or lost to the clock) stays as it ended.
    if (attempt_.lose()) {
      career::set_shown(Fail, true);
      engine::Time::set_time_scale(kPausedTimeScale);
    }
  } else if (tag == "Person") {
    career::set_shown(girl, false);
    career::set_shown(Men, false);
    engine::destroy(touched);
  }
  // The search goes by tag, not by flag: routes whose Levels entry is unset are passed over, and
  // the first one that knows the tag handles it. The level handed on is therefore that of the
  // tag's owner.
  for (int level = 0; level < kRouteCount; ++level) {
    if (entry(Levels, level) != nullptr && route_tag(level, tag)) return;
  }
}

// Runs the action of `tag` if it belongs to the route of `level`; false when it does not.
bool Game_Play::route_tag(int level, const std::string& tag) {
  const RouteTable& info = *route_table(level);
  Route& route = *routes()[static_cast<std::size_t>(level)];
  const int checkpoints = static_cast<int>(info.checkpoints.size());
  // The object list holds the start at 0, then the checkpoints, the end and the return point. With
  // 2 checkpoints the end is entry 3 and the return point entry 4: the start tag hides 0 and shows
  // 1, the second checkpoint hides 2 and shows 3, and the end tag hides 3 and shows 4.
  if (tag == info.start) {
    advance(route, 0, 1, true);
    return true;
  }
  for (int i = 1; i <= checkpoints; ++i) {
    if (tag != info.checkpoints[static_cast<std::size_t>(i - 1)]) continue;
    advance(route, i, i + 1, true);
    // Just the first checkpoint holds the car; the later ones move the target on without a stop.
    if (i == 1) start_sequence(Wait(info.first_hold));
    if (tag == "14chk_4") engine::log_info("Ok");
    return true;
  }
  if (tag == info.end) {
    const int last = checkpoints + 2;
    advance(route, last - 1, last, false);
    start_sequence(Wait(info.end_hold));
    return true;
  }
  if (tag == info.back) {
    // The clock stops on arrival: the 4 s before the complete panel must not run it out.
    if (!attempt_.win()) return true;
    stop_sequence("TimerCo");
    // This hold lasts 3 s and so ends a second before the complete panel is due.
    if (level == 1 || level == 4) start_sequence(Wait(kReturnHold));
    // Recorded ahead of the delay, so the result does not depend on the player staying for the
    // panel.
    engine::prefs().set_int(progress::kUnlock, level);
    start_sequence(CompeleteLevel(kCompleteDelay));
    return true;
  }
  return false;
}

// Hides the point just reached and shows the next. With retarget the arrow's target becomes the
// next entry, or none if the list has no such entry, which Update checks for.
void Game_Play::advance(Route& route, int hide, int show, bool retarget) {
  show_entry(route, hide, false);
  show_entry(route, show, true);
  if (retarget) Target.reset(entry(route, show));
}

// A kinematic body is not moved by forces, and the constraints freeze it as well. Release clears
// all constraints, including any the body had before the hold.
void Game_Play::hold_car(bool hold) {
  auto* body = get_component<engine::Rigidbody>();
  if (body == nullptr) return;
  body->set_kinematic(hold);
  body->constraints = hold ? engine::freeze::kAll : 0;
}

void Game_Play::show_time() {
  // Rounds to the nearest whole second, so 49.6 reads "50 sec".
  if (TimeText) TimeText->text = std::to_string(std::lround(timer)) + " sec";
}

// Mutes the sound and does nothing else. TimerCo calls it on a loss, and the schema also offers it
// by name.
void Game_Play::ShowFailAd() {
  engine::AudioListener::set_volume(0.0f);
}

engine::Sequence Game_Play::Wait(float delay) {
  hold_car(true);
  co_await engine::wait_seconds(delay);
  hold_car(false);
}

// The delay leaves the last moments of the drive visible; sound and time stop together with the
// panel.
engine::Sequence Game_Play::CompeleteLevel(float timedelay) {
  engine::log_info("inComplete");
  co_await engine::wait_seconds(timedelay);
  engine::AudioListener::set_volume(0.0f);
  career::set_shown(Compelete, true);
  engine::Time::set_time_scale(kPausedTimeScale);
}

// Takes one off per second waited, so a timer of 50 runs out after 50 waits.
engine::Sequence Game_Play::TimerCo() {
  while (timer > 0) {
    co_await engine::wait_seconds(1);
    show_time();
    timer -= 1;
  }
  // Refused when the level has already been decided, for instance by water, so the fail panel and
  // the mute are not applied a second time.
  if (!attempt_.lose()) co_return;
  career::set_shown(Fail, true);
  ShowFailAd();
  engine::Time::set_time_scale(kPausedTimeScale);
}
