#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "progress/Attempt.h"

/// A route level against the clock, on the car: tagged checkpoints shown one at a time, holds at
/// the first checkpoint and the end, a return trigger that completes the level, a countdown that
/// fails it, and water that fails it at once.
class Game_Play : public engine::Behaviour {
 public:
  using Route = std::vector<engine::Ref<engine::GameObject>>;

  engine::Ref<engine::GameObject> time;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::GameObject> Men, girl, arrow, Target;
  Route starting_Point;
  Route Levels;
  Route Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10,
      Level_11, Level_12, Level_13, Level_14, Level_15;
  engine::Ref<engine::GameObject> Fail, Compelete, Pause;
  float timer = 0;
  int s = 0;

  /// Route levels 0 to 14.
  static constexpr int kRouteCount = 15;

  /// The tags and times of one route level.
  struct RouteTable {
    float time;
    std::string start;
    std::vector<std::string> checkpoints;
    std::string end;
    float first_hold;
    float end_hold;
    std::string back;
  };
  /// The route of a level index, or nullptr outside 0 to 14.
  static const RouteTable* route_table(int level);

  static void describe(engine::Schema<Game_Play>& schema);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void ShowFailAd();
  void ShowCompleteAd() {}

 private:
  engine::Sequence Wait(float delay);
  engine::Sequence CompeleteLevel(float timedelay);
  engine::Sequence TimerCo();

  std::array<Route*, kRouteCount> routes();
  bool route_tag(int level, const std::string& tag);
  void advance(Route& route, int hide, int show, bool retarget);
  void hold_car(bool hold);
  void show_time();

  int flag = 0;
  bool FlagFail = true;
  progress::Attempt attempt_;
};
