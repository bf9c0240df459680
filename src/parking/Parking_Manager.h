#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ShowResult.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/media/Camera.h"
#include "platform/ui/Text.h"
#include "progress/Attempt.h"
#include "shared/ObstacleHits.h"

/// The manager of the parking level scene: sets the chosen level up, spends the forgiven
/// collisions, owns the panels, pays the coins and leaves the scene. It also hears the rewarded
/// video of its three offers (double coins, skip level, more chances).
class Parking_Manager : public engine::Behaviour, public ObstacleHits {
 public:
  /// Level numbers run from 0 to kLevelCount - 1; street parking starts at kFirstStreetLevel.
  static constexpr int kLevelCount = 20;
  static constexpr int kFirstStreetLevel = 10;
  /// Offers of `AdVidShow`, as the panels' buttons pass them.
  static constexpr int kOfferDoubleCoins = 0;
  static constexpr int kOfferSkipLevel = 1;
  static constexpr int kOfferMoreChances = 2;

  std::string zoneId = "rewardedVideo";
  engine::Ref<engine::GameObject> PlayerCar;
  engine::Ref<engine::GameObject> CompletePenal;
  engine::Ref<engine::GameObject> parkingLotVehicles;
  engine::Ref<engine::GameObject> PausePenal;
  engine::Ref<engine::GameObject> FailPenal;
  engine::Ref<engine::GameObject> VideoNotAvailableNostisficationSkip;
  engine::Ref<engine::GameObject> VideoNotAvailableNostisficationDouble;
  engine::Ref<engine::GameObject> ChanceRewardedPenal;
  engine::Ref<engine::GameObject> VideoNotAvailableNostisficationRewind;
  engine::Ref<engine::GameObject> TaskCompleteMsg;
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::Camera> DriveCamera;
  std::vector<engine::Ref<engine::GameObject>> AllLevels;
  std::vector<engine::Ref<engine::GameObject>> CutScene;
  std::vector<engine::Ref<engine::GameObject>> StartPosition;
  int lvl = 1;

 private:
  int MissionCoins = 0;

 public:
  engine::Ref<engine::Text> lvlCompleteCoinstext;
  engine::Ref<engine::Text> CollisionText;
  int CollisionChance = 3;

 private:
  bool isLotParking = false;
  int RewardedVideoNum = 0;
  int LoadScene = 0;

 public:
  static engine::Ref<Parking_Manager> instance;

  static void describe(engine::Schema<Parking_Manager>& s);

  void Start() override;

  void OnVehicleCollision() override;
  void ContinueToFailPenal();
  void CalculateCoins();
  void CalculateDoubleCoins();
  void PauseGame();
  void ResumeGame();
  void Home();
  void Restart();
  void Next();
  void LoadDisredScene();
  void ShowDisplayAd();
  void SoundOn();
  void SoundOff();
  /// Shows the rewarded video of offer `Rewarded` (0 double coins, 1 skip level, 2 more chances).
  void AdVidShow(int Rewarded);
  /// Grants, or explains the loss of, the offer in `RewardedVideoNum`.
  void HandleShowResult(ShowResult result);
  /// Settles the attempt as won when the car has parked, and closes the chance panel; false when
  /// the player has already given up (or the level was won before).
  bool win_attempt();

  /// The coins of level `level` in mode `mode`, or nullopt for a mode that pays nothing new.
  static std::optional<int> level_coins(int mode, int level);
  /// The stored level number brought into 0..kLevelCount - 1.
  static int level_in_range(int stored);

 private:
  void set_up_level();
  void place_car();
  void show_chances();
  void compute_mission_coins();
  void leave_for(int build_index);
  void skip_level();
  engine::GameObject* level_entry(
      const std::vector<engine::Ref<engine::GameObject>>& entries) const;
  const engine::Ref<engine::GameObject>& notice_of_offer() const;

  progress::Attempt attempt_;
};
