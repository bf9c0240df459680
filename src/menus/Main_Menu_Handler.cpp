/*
 * Drives the main menu: level choice, garage, coin purchases, rewarded videos, sound and banners.
 * Start rebuilds the screen from the preference store, which holds coins, unlocks, owned liveries
 * and the sound switch. Choosing a level stores its number and sets SceneToLoad, which the Loading
 * sequence opens after its ads. The garage moves LimoFlag through the liveries, and the buying
 * methods go through one transaction that takes the coins and writes the goods together. Methods
 * that change the balance and stay in the menu call UpdateCoins afterwards, since the coin texts
 * do not follow the store by themselves.
 */
#include "menus/Main_Menu_Handler.h"

#include <string_view>

#include "ads/AdsScript.h"
#include "ads/RewardedVideo.h"
#include "menus/LevelButtonLook.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/time/Time.h"
#include "progress/Balance.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(Main_Menu_Handler);

namespace {

constexpr int kCareerScene = 2;
constexpr int kParkingScene = 3;
constexpr int kStartupScene = 0;
constexpr int kMenuFrameRate = 60;
constexpr float kBannerToInterstitial = 2.0f;
constexpr float kInterstitialToLoad = 3.0f;
constexpr float kPlayInterstitialDelay = 1.5f;

// Liveries are numbered 0 to 4; this count sets where the garage wraps round and where the
// all-liveries bundle stops.
constexpr int kLiveryCount = 5;
constexpr int kAllLiveriesPrice = 600000;
constexpr int kAllLevelsPrice = 800000;
constexpr int kRemoveAdsPrice = 700000;
constexpr int kWholeGamePrice = 1000000;
constexpr int kAtmCoins = 50000;
// Stored as an unlock record, which LevelButtonLook reads as the last open index: 9 opens buttons
// 0 to 9, ten levels in a list.
constexpr int kAllLevelsUnlocked = 9;

// Coins paid by a finished coin-pack video, by pack number; other numbers pay nothing.
int coin_pack_amount(int pack) {
  switch (pack) {
    case 0:
      return 50000;
    case 1:
      return 75000;
    case 2:
      return 100000;
    default:
      return 0;
  }
}

// An unset reference costs a warning and this one change; the caller's remaining steps still run.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (!object) {
    engine::log_warning("Main_Menu_Handler: {} is not set", object.label());
    return;
  }
  object->set_active(shown);
}

// Can be null when no ad manager exists, so the two helpers below test it and then simply ask for
// nothing.
AdsScript* ad_manager() {
  return AdsScript::instance.get();
}

void ask_banner(const char* name) {
  if (AdsScript* ads = ad_manager()) ads->ShowBanner(name);
}

void ask_interstitial() {
  if (AdsScript* ads = ad_manager()) ads->ShowInterstitial();
}

// Livery 0 is left out because Start marks it as owned each time the menu opens.
void own_liveries_one_to_four(engine::Prefs& prefs) {
  for (int livery = 1; livery < kLiveryCount; ++livery)
    prefs.set_int(progress::livery_key(livery), 1);
}

// Writes the record of all three level lists. The menu's buttons are not redrawn here; the callers
// load the start-up scene instead.
void unlock_every_level(engine::Prefs& prefs) {
  prefs.set_int(progress::kUnlockLevels, kAllLevelsUnlocked);
  prefs.set_int(progress::kUnlockStreetParking, kAllLevelsUnlocked);
  prefs.set_int(progress::kUnlockParkingLot, kAllLevelsUnlocked);
}

}  // namespace

void Main_Menu_Handler::describe(engine::Schema<Main_Menu_Handler>& s) {
  s.field("zoneId", &Main_Menu_Handler::zoneId)
      .field("PlayerCar", &Main_Menu_Handler::PlayerCar)
      .field("TransformPoint", &Main_Menu_Handler::TransformPoint)
      .field("LoadingPenal", &Main_Menu_Handler::LoadingPenal)
      .field("AllPenals", &Main_Menu_Handler::AllPenals)
      .field("CarrerLevels", &Main_Menu_Handler::CarrerLevels)
      .field("StreetParkigLevels", &Main_Menu_Handler::StreetParkigLevels)
      .field("ParkingLotLevels", &Main_Menu_Handler::ParkingLotLevels)
      .field("LockedLevel", &Main_Menu_Handler::LockedLevel)
      .field("UnlockedLevel", &Main_Menu_Handler::UnlockedLevel)
      .field("SceneToLoad", &Main_Menu_Handler::SceneToLoad)
      .field("AllCoinsText", &Main_Menu_Handler::AllCoinsText)
      .field("PurchaseCarBtn", &Main_Menu_Handler::PurchaseCarBtn)
      .field("SelectCarBtn", &Main_Menu_Handler::SelectCarBtn)
      .field("LimoTexChangeParticle", &Main_Menu_Handler::LimoTexChangeParticle)
      .field("CarLock", &Main_Menu_Handler::CarLock)
      .field("CarPrice", &Main_Menu_Handler::CarPrice)
      .field("VideoNotAvailableNostisfication", &Main_Menu_Handler::VideoNotAvailableNostisfication)
      .field("WatchVideoForCoinsPenal", &Main_Menu_Handler::WatchVideoForCoinsPenal)
      .field("GetCoinsAnim", &Main_Menu_Handler::GetCoinsAnim)
      .field("LimoMat", &Main_Menu_Handler::LimoMat)
      .field("LimoTeX", &Main_Menu_Handler::LimoTeX)
      .field("carPrice", &Main_Menu_Handler::carPrice)
      .field("LimoFlag", &Main_Menu_Handler::LimoFlag)
      .field("CoinsPackNo", &Main_Menu_Handler::CoinsPackNo)
      .method("ModeSet", &Main_Menu_Handler::ModeSet)
      .method("EnablePenal", &Main_Menu_Handler::EnablePenal)
      .method("SelectLevelCareer", &Main_Menu_Handler::SelectLevelCareer)
      .method("SelectLevelparking", &Main_Menu_Handler::SelectLevelparking)
      .method("ShowDisplayAd", &Main_Menu_Handler::ShowDisplayAd)
      .method("ShowDisplayAdPlay", &Main_Menu_Handler::ShowDisplayAdPlay)
      .method("PlayButtonLoadingAd", &Main_Menu_Handler::PlayButtonLoadingAd)
      .method("UpdateCoins", &Main_Menu_Handler::UpdateCoins)
      .method("SetCarTransform", &Main_Menu_Handler::SetCarTransform)
      .method("QuitGame", &Main_Menu_Handler::QuitGame)
      .method("SoundOn", &Main_Menu_Handler::SoundOn)
      .method("SoundOff", &Main_Menu_Handler::SoundOff)
      .method("OpenUrl", &Main_Menu_Handler::OpenUrl)
      .method("NextCar", &Main_Menu_Handler::NextCar)
      .method("PreCar", &Main_Menu_Handler::PreCar)
      .method("PurchaseCar", &Main_Menu_Handler::PurchaseCar)
      .method("PurchaseAllCars", &Main_Menu_Handler::PurchaseAllCars)
      .method("PurchaseAllLevels", &Main_Menu_Handler::PurchaseAllLevels)
      .method("PurchaseRemoveAd", &Main_Menu_Handler::PurchaseRemoveAd)
      .method("PurchaseAllGame", &Main_Menu_Handler::PurchaseAllGame)
      .method("AtmClick", &Main_Menu_Handler::AtmClick)
      .method("AdVidShow", &Main_Menu_Handler::AdVidShow)
      .method("HideNow", &Main_Menu_Handler::HideNow)
      .sequence("Loading", &Main_Menu_Handler::Loading)
      .sequence("StartMainLoadingDisplayAd", &Main_Menu_Handler::StartMainLoadingDisplayAd);
}

// Each step runs on its own, so that one badly set reference costs only its own step and the
// sound and the banner still follow.
void Main_Menu_Handler::Start() {
  engine::Prefs& prefs = engine::prefs();
  engine::Time::set_time_scale(1.0f);
  // Written on every start, so the garage has at least one livery that can be selected without
  // buying.
  prefs.set_int(progress::livery_key(0), 1);
  engine::Application::set_target_frame_rate(kMenuFrameRate);
  run_step([&] { UpdateCoins(); });
  run_step([&] {
    // The stored number is the last open index, not a count: a record of 0 opens the first button,
    // and 2 opens the first three.
    LevelButtonLook::apply(CarrerLevels, prefs.get_int(progress::kUnlockLevels), LockedLevel,
                           UnlockedLevel);
  });
  run_step([&] {
    LevelButtonLook::apply(ParkingLotLevels, prefs.get_int(progress::kUnlockStreetParking),
                           LockedLevel, UnlockedLevel);
  });
  run_step([&] {
    LevelButtonLook::apply(StreetParkigLevels, prefs.get_int(progress::kUnlockParkingLot),
                           LockedLevel, UnlockedLevel);
  });
  run_step([&] { SetCarTransform(); });
  apply_sound();
  if (prefs.get_int(progress::kIsMainLoading) == 1) {
    // The flag is cleared before the sequence starts, so it works once: the next time the menu
    // opens without it being set again, the banner is asked for directly.
    prefs.set_int(progress::kIsMainLoading, 0);
    start_sequence(StartMainLoadingDisplayAd());
  } else {
    ask_banner("TopCenter");
  }
}

void Main_Menu_Handler::run_step(const std::function<void()>& step) {
  engine::Engine::current().guard(*this, "Start", step);
}

// The stored switch is 0 for sound on and 1 for muted, the reverse of what a flag might suggest.
// With another value the volume stays as it is.
void Main_Menu_Handler::apply_sound() {
  const int sound = engine::prefs().get_int(progress::kBgSound);
  if (sound == 0) engine::AudioListener::set_volume(1.0f);
  if (sound == 1) engine::AudioListener::set_volume(0.0f);
}

// A number that is neither of the two parking modes is ignored, and the mode stored earlier stays
// in force.
void Main_Menu_Handler::ModeSet(int i) {
  if (i == progress::kModeParkingLot || i == progress::kModeStreetParking)
    engine::prefs().set_int(progress::kMode, i);
}

// Hides every listed panel before showing the requested one, so a panel that is itself in the list
// ends up visible. With a null argument the listed panels stay hidden and a warning is logged.
void Main_Menu_Handler::EnablePenal(engine::GameObject* Obj) {
  for (const auto& panel : AllPenals) {
    if (panel) panel->set_active(false);
  }
  if (Obj == nullptr) {
    engine::log_warning("Main_Menu_Handler: EnablePenal without a panel");
    return;
  }
  Obj->set_active(true);
}

// The career level has its own key, apart from the parking one, so a choice in one mode does not
// overwrite the other's. Both values are set before the sequence starts.
void Main_Menu_Handler::SelectLevelCareer(int flag) {
  SceneToLoad = kCareerScene;
  engine::prefs().set_int(progress::kLevel, flag);
  // Started by the name registered in describe, so the two strings must stay the same.
  start_sequence("Loading");
}

void Main_Menu_Handler::SelectLevelparking(int flag) {
  SceneToLoad = kParkingScene;
  engine::prefs().set_int(progress::kLevelP, flag);
  start_sequence("Loading");
}

void Main_Menu_Handler::ShowDisplayAd() {
  ask_interstitial();
}

void Main_Menu_Handler::ShowDisplayAdPlay() {
  // Calls ShowDisplayAd by its registered name after 1.5 seconds; renaming it in describe means
  // changing it here too.
  invoke("ShowDisplayAd", kPlayInterstitialDelay);
}

// Must be called after a change to the balance that leaves the menu open. Zero and negative
// balances are shown as "0000", while 250 is shown as "250" without padding.
void Main_Menu_Handler::UpdateCoins() {
  const int coins = progress::balance(engine::prefs());
  const std::string shown = coins <= 0 ? "0000" : std::to_string(coins);
  for (const auto& text : AllCoinsText) {
    if (text) text->text = shown;
  }
}

// Puts the car back in the pose of TransformPoint. Changing the livery comes through here as well,
// so each one is first seen from the same position and angle.
void Main_Menu_Handler::SetCarTransform() {
  PlayerCar->set_position(TransformPoint->position());
  PlayerCar->set_rotation(TransformPoint->rotation());
}

void Main_Menu_Handler::QuitGame() {
  engine::Application::quit();
}

// Stores the switch and sets the volume at once; apply_sound brings the same choice back when the
// menu next opens.
void Main_Menu_Handler::SoundOn() {
  engine::prefs().set_int(progress::kBgSound, 0);
  engine::AudioListener::set_volume(1.0f);
}

void Main_Menu_Handler::SoundOff() {
  engine::prefs().set_int(progress::kBgSound, 1);
  engine::AudioListener::set_volume(0.0f);
}

void Main_Menu_Handler::OpenUrl(std::string str) {
  engine::Application::open_url(str);
}

// ---- garage ----

void Main_Menu_Handler::NextCar() {
  // The index may leave the range for a moment and is wrapped before it is used: from livery 4 it
  // becomes 5 and then 0.
  ++LimoFlag;
  replay(LimoTexChangeParticle);
  if (LimoFlag > kLiveryCount - 1) LimoFlag = 0;
  show_livery_texture(LimoFlag);
  show_livery_buttons(LimoFlag);
}

// The mirror of NextCar: from livery 0 the index becomes -1 and then wraps to 4 before the texture
// or the buttons use it.
void Main_Menu_Handler::PreCar() {
  --LimoFlag;
  replay(LimoTexChangeParticle);
  if (LimoFlag < 0) LimoFlag = kLiveryCount - 1;
  show_livery_texture(LimoFlag);
  engine::log_info("PlayerCar{}Purchased : {}", LimoFlag,
                   engine::prefs().get_int(progress::livery_key(LimoFlag)));
  show_livery_buttons(LimoFlag);
}

// An unowned livery is put on the car all the same, so the player sees what they would buy.
void Main_Menu_Handler::show_livery_texture(int index) {
  // The size is cast to int so that a negative index compares as negative. An index outside the
  // array leaves the present texture on the car.
  if (index < 0 || index >= static_cast<int>(LimoTeX.size())) {
    engine::log_warning("Main_Menu_Handler: no livery texture {}", index);
    return;
  }
  LimoMat->set_main_texture(LimoTeX[static_cast<std::size_t>(index)]);
}

// Only a stored 1 counts as owned. Otherwise the lock, the price and the buy button are shown and
// the select button is hidden, so an unowned livery on display cannot be selected with it.
void Main_Menu_Handler::show_livery_buttons(int index) {
  if (engine::prefs().get_int(progress::livery_key(index)) == 1) {
    show_owned_livery();
  } else {
    show(CarLock, true);
    // A missing price or label only logs a warning; the lock and the buttons still switch, and
    // PurchaseCar checks the price range again for itself.
    const bool priced = index >= 0 && index < static_cast<int>(carPrice.size());
    auto* label = CarPrice ? CarPrice->get_component<engine::Text>() : nullptr;
    if (label != nullptr && priced) {
      label->text = std::to_string(carPrice[static_cast<std::size_t>(index)]);
    } else {
      engine::log_warning("Main_Menu_Handler: no price shown for livery {}", index);
    }
    show(SelectCarBtn, false);
    show(PurchaseCarBtn, true);
  }
  SetCarTransform();
}

void Main_Menu_Handler::show_owned_livery() {
  show(CarLock, false);
  show(SelectCarBtn, true);
  show(PurchaseCarBtn, false);
}

// Switched off first, because an effect left active from the last time would not be activated
// again by switching it on.
void Main_Menu_Handler::replay(const engine::Ref<engine::GameObject>& effect) {
  show(effect, false);
  show(effect, true);
}

// The coins and what they buy are one commit: a crash or a failed write can never take the coins
// without the goods, nor hand out the goods for nothing. False when nothing was bought.
bool Main_Menu_Handler::purchase(int price, const std::function<void(engine::Prefs&)>& goods) {
  engine::Prefs& prefs = engine::prefs();
  bool afforded = false;
  const bool stored = prefs.transaction([&] {
    // The goods are written only after the coins were taken, and through the same store inside the
    // transaction. The result is kept outside the lambda so that too few coins can be told apart
    // from a failed write.
    afforded = progress::try_spend(prefs, price);
    if (afforded) goods(prefs);
  });
  // The video offer appears only when the coins fall short. A failed write also returns false, but
  // without the offer, since more coins would not help.
  if (!afforded) show(WatchVideoForCoinsPenal, true);
  return afforded && stored;
}

void Main_Menu_Handler::PurchaseCar() {
  if (LimoFlag < 0 || LimoFlag >= static_cast<int>(carPrice.size())) {
    engine::log_error("Main_Menu_Handler: livery {} has no price", LimoFlag);
    return;
  }
  // One copy of the index serves both the price and the key written by the lambda, so the livery
  // paid for is the livery that becomes owned.
  const int livery = LimoFlag;
  if (!purchase(carPrice[static_cast<std::size_t>(livery)],
                [&](engine::Prefs& prefs) { prefs.set_int(progress::livery_key(livery), 1); })) {
    return;
  }
  UpdateCoins();
  show(PurchaseCarBtn, false);
  show(SelectCarBtn, true);
  show(CarLock, false);
}

// Needs no restart, unlike the other bundles: the menu can refresh itself in place. Whichever
// livery is on display is owned now, so the owned look is right without reading its flag.
void Main_Menu_Handler::PurchaseAllCars() {
  if (!purchase(kAllLiveriesPrice, own_liveries_one_to_four)) return;
  UpdateCoins();
  show_owned_livery();
}

// The bundles that change what the start-up reads (unlocks, the ad switch) restart there, so a
// fresh ad manager and a fresh menu see them.
void Main_Menu_Handler::PurchaseAllLevels() {
  if (!purchase(kAllLevelsPrice, unlock_every_level)) return;
  engine::SceneManager::load_scene(kStartupScene);
}

void Main_Menu_Handler::PurchaseRemoveAd() {
  if (!purchase(kRemoveAdsPrice,
                [](engine::Prefs& prefs) { prefs.set_int(progress::kAdsUnlock, 1); })) {
    return;
  }
  engine::SceneManager::load_scene(kStartupScene);
}

void Main_Menu_Handler::PurchaseAllGame() {
  // All three kinds of goods are written in one transaction for 1000000 coins, where the separate
  // bundles add up to 600000 + 800000 + 700000 = 2100000.
  if (!purchase(kWholeGamePrice, [](engine::Prefs& prefs) {
        prefs.set_int(progress::kAdsUnlock, 1);
        own_liveries_one_to_four(prefs);
        unlock_every_level(prefs);
      })) {
    return;
  }
  engine::SceneManager::load_scene(kStartupScene);
}

void Main_Menu_Handler::AtmClick() {
  progress::change_balance(engine::prefs(), kAtmCoins);
  UpdateCoins();
}

// ---- coin packs ----

// The pack is remembered with its video, so the pack paid is the one whose video was watched.
void Main_Menu_Handler::AdVidShow(int packNum) {
  RewardedVideo::of(*this).play(packNum, [this](ShowResult result, int pack) {
    // Must be set before the result is handled, because HandleShowResult takes the amount from
    // CoinsPackNo.
    CoinsPackNo = pack;
    HandleShowResult(result);
  });
}

// Only a finished video pays: pack 1, for example, adds 75000 coins. A skipped one leaves the
// offer open for another try, and a failed one replaces the offer with the notice that no video is
// available.
void Main_Menu_Handler::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      show(WatchVideoForCoinsPenal, false);
      show(VideoNotAvailableNostisfication, false);
      progress::change_balance(engine::prefs(), coin_pack_amount(CoinsPackNo));
      UpdateCoins();
      replay(GetCoinsAnim);
      // The coin animation is hidden again one second later, through the method name registered in
      // describe.
      invoke("HideNow", 1.0f);
      break;
    case ShowResult::Skipped:
      engine::log_warning("Video was skipped.");
      break;
    case ShowResult::Failed:
      show(WatchVideoForCoinsPenal, false);
      show(VideoNotAvailableNostisfication, true);
      engine::log_error("Video failed! No Internet Connection");
      break;
  }
}

void Main_Menu_Handler::HideNow() {
  show(GetCoinsAnim, false);
}

// ---- sequences ----

// Every loading sequence loads whatever scene was chosen last by the time it ends, so a second
// choice within the five seconds wins.
engine::Sequence Main_Menu_Handler::Loading() {
  // Timeline: the big banner and the loading panel at once, the interstitial after 2 seconds and
  // the scene after 5. Nothing here waits for an ad to answer, so the load goes ahead with or
  // without one.
  ask_banner("TopCenterBig");
  show(LoadingPenal, true);
  co_await engine::wait_seconds(kBannerToInterstitial);
  ask_interstitial();
  co_await engine::wait_seconds(kInterstitialToLoad);
  // SceneToLoad is read here and not when the sequence starts, which is what lets a later choice
  // take effect.
  engine::SceneManager::load_scene(SceneToLoad);
}

// Takes the place of the direct banner request when the menu opens with the main-loading flag set:
// the loading panel is hidden first, then the banner is asked for.
engine::Sequence Main_Menu_Handler::StartMainLoadingDisplayAd() {
  co_await engine::wait_seconds(0);
  co_await engine::wait_seconds(0);
  show(LoadingPenal, false);
  ask_banner("TopCenter");
}
