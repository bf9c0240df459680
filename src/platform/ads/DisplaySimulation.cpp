/*
 * Simulates the display network: loads and shows are logged when asked for, then answered from a
 * queue that update runs, where state changes and the ads' events are emitted. Callers own the
 * ads, and the entries here refer to full-screen ads weakly. A queued show, the showing slot and
 * the closing answer hold them strongly, so their events can still arrive. Queued loads and shows
 * carry an id and look it up again on delivery, since the ad may be gone by then. Only one
 * full-screen ad shows at a time.
 */
#include "platform/ads/DisplaySimulation.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedFullScreenAd.h"
#include "platform/log/Log.h"

namespace engine::ads {
namespace {

constexpr const char* kNoFill = "No fill";
constexpr const char* kAlreadyShowing = "Another ad is already showing";

RequestKind load_kind(ShowingKind kind) {
  return kind == ShowingKind::Rewarded ? RequestKind::Rewarded : RequestKind::Interstitial;
}

RequestKind show_kind(ShowingKind kind) {
  return kind == ShowingKind::Rewarded ? RequestKind::RewardedShow : RequestKind::InterstitialShow;
}

}  // namespace

DisplaySimulation::DisplaySimulation(std::shared_ptr<RequestLog> log) : log_(std::move(log)) {}

template <typename Interface>
std::shared_ptr<Interface> DisplaySimulation::create_full_screen(ShowingKind kind,
                                                                 const std::string& unit) {
  const AdId id = next_id_++;
  // The ad gets a weak pointer back, so it does not keep the simulation alive. This needs the
  // simulation itself to be owned by a shared_ptr; otherwise weak_from_this gives an empty
  // pointer.
  auto ad = std::make_shared<SimulatedFullScreenAd<Interface>>(weak_from_this(), id);
  FullScreen entry{kind, unit, ad, {}};
  // Kept under its own type because the reward event is not reachable through the common base. It
  // stays empty for an interstitial, and later code tests that to tell the two apart.
  if constexpr (std::is_same_v<Interface, RewardedAd>) entry.rewarded = ad;
  full_screen_.emplace(id, std::move(entry));
  return ad;
}

std::shared_ptr<BannerView> DisplaySimulation::create_banner_view(const std::string& unit,
                                                                  BannerSize size,
                                                                  AdPosition position) {
  const AdId id = next_id_++;
  banners_.emplace(id, Banner{unit, size, position});
  return std::make_shared<SimulatedBannerView>(weak_from_this(), id);
}

std::shared_ptr<InterstitialAd> DisplaySimulation::create_interstitial(const std::string& unit) {
  return create_full_screen<InterstitialAd>(ShowingKind::Interstitial, unit);
}

std::shared_ptr<RewardedAd> DisplaySimulation::create_rewarded_ad(const std::string& unit) {
  return create_full_screen<RewardedAd>(ShowingKind::Rewarded, unit);
}

void DisplaySimulation::load_banner(AdId id) {
  const auto it = banners_.find(id);
  if (it == banners_.end() || it->second.destroyed) return;
  log_->add(
      {RequestKind::Banner, it->second.unit, it->second.size, it->second.position, false, now_});
  // Captures the id and not the iterator, because the entry may be erased before the answer falls
  // due.
  queue_.schedule(now_ + usable_seconds(settings_.load_delay), [this, id] { deliver_banner(id); });
}

void DisplaySimulation::destroy_banner(AdId id) {
  const auto it = banners_.find(id);
  if (it == banners_.end()) return;
  // The entry is marked, not erased, so later loads and answers already queued find it destroyed
  // and do nothing.
  it->second.destroyed = true;
  it->second.on_screen = false;
}

void DisplaySimulation::forget_banner(AdId id) {
  banners_.erase(id);
}

void DisplaySimulation::load_full_screen(AdId id) {
  const auto it = full_screen_.find(id);
  if (it == full_screen_.end()) return;
  record(load_kind(it->second.kind), it->second.unit);
  queue_.schedule(now_ + usable_seconds(settings_.load_delay), [this, id] { deliver_load(id); });
}

bool DisplaySimulation::is_loaded(AdId id) const {
  const auto it = full_screen_.find(id);
  return it != full_screen_.end() && it->second.loaded;
}

void DisplaySimulation::show_full_screen(AdId id) {
  const auto it = full_screen_.find(id);
  if (it == full_screen_.end()) return;
  // Recorded before the loaded check, so the log also counts shows that are then ignored.
  record(show_kind(it->second.kind), it->second.unit);
  if (!it->second.loaded) {
    log_info("Display ad {} is not loaded; show ignored", it->second.unit);
    return;
  }
  // The ad manager shows an ad and at once replaces it with the next one: the pending show keeps
  // the shown ad alive until it opens.
  queue_.schedule(now_, [this, id, keep = it->second.ad.lock()] { deliver_show(id); });
}

void DisplaySimulation::forget_full_screen(AdId id) {
  full_screen_.erase(id);
}

void DisplaySimulation::update(double unscaled_now) {
  // Time never runs backwards: after 5.0, an update with 3.0 leaves the clock at 5.0.
  now_ = std::max(now_, unscaled_now);
  // Ending before delivering means an ad that opens in this update stays up until a later one,
  // however short its duration, so the game always sees it on screen for a frame.
  finish_if_due();
  // A close queued by the step above is due now and was scheduled before this run starts, so it is
  // delivered in this same update.
  queue_.run_due(now_);
}

std::vector<BannerOnScreen> DisplaySimulation::banners_on_screen() const {
  std::vector<std::pair<std::uint64_t, BannerOnScreen>> shown;
  for (const auto& [id, banner] : banners_) {
    if (!banner.on_screen) continue;
    shown.push_back({banner.shown_order,
                     BannerOnScreen{banner.unit, banner.size, banner.position, banner.shown_at}});
  }
  // Restores the order in which the banners came up, which the ids do not give; callers may rely
  // on the last entry being the newest.
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BannerOnScreen> result;
  for (auto& entry : shown) result.push_back(std::move(entry.second));
  return result;
}

std::optional<ShowingAd> DisplaySimulation::showing() const {
  if (!showing_) return std::nullopt;
  return showing_->info;
}

bool DisplaySimulation::finish_showing(ShowOutcome outcome) {
  if (!showing_) return false;
  // The closing answer owns the ad, so its events still arrive if every other owner lets go.
  auto ending = std::make_shared<Showing>(std::move(*showing_));
  // A moved-from optional still counts as holding a value, so it must be reset. The slot is
  // therefore free before the close event goes out, and a show delivered from then on can open.
  showing_.reset();
  queue_.schedule(now_, [this, ending, outcome] {
    // The reward goes out before the close, and only for a rewarded ad that was completed while a
    // completion reward is configured.
    if (ending->rewarded && outcome == ShowOutcome::Completed && settings_.completion_reward) {
      const Reward reward = *settings_.completion_reward;
      ending->rewarded->on_earned_reward.emit(reward);
    }
    ending->ad->on_closed.emit();
  });
  return true;
}

bool DisplaySimulation::inject_reward(const Reward& reward) {
  if (!showing_ || !showing_->rewarded) return false;
  // The queued answer owns the ad, so the reward arrives even if the ad finishes first and its
  // other owners let go.
  queue_.schedule(now_, [ad = showing_->rewarded, reward] { ad->on_earned_reward.emit(reward); });
  return true;
}

void DisplaySimulation::deliver_banner(AdId id) {
  const auto it = banners_.find(id);
  if (it == banners_.end() || it->second.destroyed) return;
  Banner& banner = it->second;
  if (!settings_.fill || settings_.load_failure) {
    // Switched-off fill takes precedence over a configured failure text. With fill on, this branch
    // is reached only when that text is set, so reading it is valid. A banner already on screen
    // stays there.
    log_info("Banner {} did not load: {}", banner.unit,
             settings_.fill ? *settings_.load_failure : std::string(kNoFill));
    return;
  }
  // A repeated load keeps the banner's original time and place in the order.
  if (banner.on_screen) return;
  banner.on_screen = true;
  banner.shown_order = ++banners_shown_;
  banner.shown_at = now_;
}

void DisplaySimulation::deliver_load(AdId id) {
  const auto it = full_screen_.find(id);
  if (it == full_screen_.end()) return;
  const std::shared_ptr<FullScreenAd> ad = it->second.ad.lock();
  if (!ad) return;
  if (!settings_.fill || settings_.load_failure) {
    const std::string message = settings_.fill ? *settings_.load_failure : kNoFill;
    // A failed reload also discards the ad loaded earlier.
    it->second.loaded = false;
    ad->on_failed_to_load.emit(message);
    return;
  }
  // Set before the event, so a handler that shows the ad at once finds it loaded. The iterator is
  // not used after the emit, since a handler may drop the ad and erase its entry.
  it->second.loaded = true;
  ad->on_loaded.emit();
}

void DisplaySimulation::deliver_show(AdId id) {
  const auto it = full_screen_.find(id);
  // Loaded is checked again because two shows can be queued for one load: the first to open uses
  // the load up, and the second ends here without an event.
  if (it == full_screen_.end() || !it->second.loaded) return;
  const std::shared_ptr<FullScreenAd> ad = it->second.ad.lock();
  if (!ad) return;
  // A refused show leaves the ad loaded, so it can be tried again later without a new load.
  if (showing_) {
    ad->on_failed_to_show.emit(kAlreadyShowing);
    return;
  }
  if (settings_.show_failure) {
    const std::string message = *settings_.show_failure;
    ad->on_failed_to_show.emit(message);
    return;
  }
  // One load is good for one opening.
  it->second.loaded = false;
  // The slot is filled before the opening event, so handlers that ask what is showing already see
  // this ad.
  showing_ = Showing{{it->second.kind, it->second.unit, now_}, ad, it->second.rewarded.lock()};
  ad->on_opening.emit();
}

void DisplaySimulation::finish_if_due() {
  if (!showing_ || !settings_.auto_finish) return;
  // An ad opened at 10.0 with a duration of 5 ends on the first update at 15.0 or later. With
  // automatic finishing off, it stays until finish_showing is called.
  if (now_ < showing_->info.started_at + usable_seconds(settings_.show_duration)) return;
  finish_showing(settings_.outcome);
}

void DisplaySimulation::record(RequestKind kind, const std::string& unit) {
  // Size and position stay empty because only banners have them.
  log_->add({kind, unit, std::nullopt, std::nullopt, false, now_});
}

}  // namespace engine::ads
