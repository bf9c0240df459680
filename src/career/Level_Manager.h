#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Attempt.h"

/// Runs one career level: its start from the stored "Level", the opening, fuel, the extra-fuel
/// offer, failing for lack of fuel, paying a completed level and the panel buttons.
class Level_Manager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> GameEnvironment, Car, DriveMainCam, Car_Flowers, Start_Cam,
      objective, fail_Penal, dirt, FuelTank, Watch_Video_Penal, Fail_Text, Pause_Penal,
      Headlight_btn, Video_Not_Availabe, Loading;
  engine::Ref<engine::Text> Objective_Text;
  std::vector<engine::Ref<engine::GameObject>> Level;
  std::vector<engine::Ref<engine::GameObject>> starting_Point;
  float timer = 0;
  int s = 0;
  int Level_Score = 0;
  engine::Ref<engine::Image> Fuel_Tank;
  engine::Ref<engine::Image> Watch_Video_Timer;
  float speed = 0.001f;
  engine::Ref<engine::Text> Score_Text;

  // Career state shared with the car, the stops and the video prompt; lives for the whole run.
  static int flag;
  static bool isEngineStart;
  static bool fuelFill;
  static bool IsLevelComplete;
  static bool watch;
  static bool Watched;

  /// Career levels 0 to 9; the scene holds one root and one starting point for each.
  static constexpr int kLevelCount = 10;

  static void describe(engine::Schema<Level_Manager>& schema);

  void Start() override;
  void Update() override;

  void Pause();
  void Resume();
  void Restart();
  void Home();
  void OnclickNext();
  void Watch_Video_Yes();
  void Watch_Video_No();
  void video_not_Available();
  void SoundOn();
  void SoundOff();
  void Score();
  void AdVidShow();
  void Adback() {}
  void HideNow() {}
  void failtextoff();

  /// Starting fill of the fuel gauge for a level, or a negative value for an unknown level.
  static float starting_fuel(int level);
  /// The objective text of a level, or nullptr for an unknown level.
  static const char* objective_text(int level);
  /// Coins paid for completing a level with the gauge at `fill`.
  static int score_for_fill(float fill);
  /// Settles the loaded career level's attempt as won, at the drop-off or the finish, and closes
  /// the fuel offer; false when the attempt was already lost or won. A scene without a career
  /// controller (the parking scene's limousine) has no attempt to lose.
  static bool win_attempt();

 private:
  engine::Sequence StartWait();
  engine::Sequence Objectives();
  engine::Sequence Show_Watch_Video();
  engine::Sequence Level_Fail();
  engine::Sequence HomeWait();
  engine::Sequence RestartWait();

  void update_fuel();
  bool settle_win();
  void close_offer();
  void place_car_at_start();
  void set_car_kinematic(bool kinematic);
  void set_fuel_warning(bool on);
  float fuel() const;
  static void clear_attempt_flags();

  progress::Attempt attempt_;
  engine::SequenceHandle offer_;  // the offer's countdown while it runs
};
