/*
 * Holds the menu and garage screens in one behaviour, with the scene's objects, lists and prices
 * as public fields. Three private numbers, SceneToLoad, LimoFlag and CoinsPackNo, keep state
 * between calls. Sound, livery display and buying each have private helpers, and the two private
 * sequences are for work that spreads over several frames.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ShowResult.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/media/Material.h"
#include "platform/media/Texture.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

/// The main menu and the garage: coin balance, level buttons locked by the unlock records, mode
/// and level choice through a loading panel, the showroom liveries, purchases and coin packs.
/// The coin packs play the shared rewarded video.
class Main_Menu_Handler : public engine::Behaviour {
 public:
  std::string zoneId = "rewardedVideo";
  engine::Ref<engine::Transform> PlayerCar;
  engine::Ref<engine::Transform> TransformPoint;
  engine::Ref<engine::GameObject> LoadingPenal;
  std::vector<engine::Ref<engine::GameObject>> AllPenals;
  // A Ref can be empty, or become so when its object goes away, so an index within the list does
  // not yet prove that the entry can be used.
  std::vector<engine::Ref<engine::GameObject>> CarrerLevels;
  std::vector<engine::Ref<engine::GameObject>> StreetParkigLevels;
  std::vector<engine::Ref<engine::GameObject>> ParkingLotLevels;
  engine::Ref<engine::Sprite> LockedLevel;
  engine::Ref<engine::Sprite> UnlockedLevel;

 private:
  int SceneToLoad = 1;

 public:
  std::vector<engine::Ref<engine::Text>> AllCoinsText;
  engine::Ref<engine::GameObject> PurchaseCarBtn;
  engine::Ref<engine::GameObject> SelectCarBtn;
  engine::Ref<engine::GameObject> LimoTexChangeParticle;
  engine::Ref<engine::GameObject> CarLock;
  engine::Ref<engine::GameObject> CarPrice;
  engine::Ref<engine::GameObject> VideoNotAvailableNostisfication;
  engine::Ref<engine::GameObject> WatchVideoForCoinsPenal;
  engine::Ref<engine::GameObject> GetCoinsAnim;
  engine::Ref<engine::Material> LimoMat;
  std::vector<engine::Ref<engine::Texture>> LimoTeX;
  std::vector<int> carPrice;

 private:
  int LimoFlag = 0;
  int CoinsPackNo = 0;

 public:
  static void describe(engine::Schema<Main_Menu_Handler>& s);

  void Start() override;

  // Menu.
  void ModeSet(int i);
  void EnablePenal(engine::GameObject* Obj);
  void SelectLevelCareer(int flag);
  void SelectLevelparking(int flag);
  void ShowDisplayAd();
  void ShowDisplayAdPlay();
  void PlayButtonLoadingAd() {}
  void UpdateCoins();
  void SetCarTransform();
  void QuitGame();
  void SoundOn();
  void SoundOff();
  void OpenUrl(std::string str);

  // Garage.
  void NextCar();
  void PreCar();
  void PurchaseCar();
  void PurchaseAllCars();
  void PurchaseAllLevels();
  void PurchaseRemoveAd();
  void PurchaseAllGame();
  void AtmClick();
  void AdVidShow(int packNum);
  // The result says how the video ended but not which pack it was for, so the pack number given to
  // AdVidShow has to be kept until this runs.
  void HandleShowResult(ShowResult result);
  /// Takes the "+ Coins!" notice down, a moment after a coin pack has paid.
  void HideNow();

 private:
  // The step comes by const reference: a lambda written in the call dies with that call, so a step
  // meant to run later has to be copied first.
  void run_step(const std::function<void()>& step);
  void apply_sound();
  void show_livery_texture(int index);
  void show_livery_buttons(int index);
  void replay(const engine::Ref<engine::GameObject>& effect);
  void show_owned_livery();
  // The goods come as a function on the store, which keeps the price apart from the records a
  // purchase writes.
  bool purchase(int price, const std::function<void(engine::Prefs&)>& goods);

  engine::Sequence Loading();
  engine::Sequence StartMainLoadingDisplayAd();
};
