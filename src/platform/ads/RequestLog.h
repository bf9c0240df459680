#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdPosition.h"
#include "platform/ads/BannerSize.h"

namespace engine::ads {

/// What a call into a simulated network asked for.
enum class RequestKind {
  Init,              ///< video network initialisation; the unit is the game identifier
  Banner,            ///< banner load
  Interstitial,      ///< interstitial load
  Rewarded,          ///< rewarded ad load
  InterstitialShow,  ///< interstitial show
  RewardedShow,      ///< rewarded ad show
  VideoLoad,         ///< placement load; the unit is the placement
  VideoShow,         ///< placement show; the unit is the placement
};

/// Name of a request kind ("Init", "Banner", "Interstitial", ..., "VideoShow").
std::string_view name(RequestKind kind);
/// The kind with this name, in any letter case; empty for an unknown name.
std::optional<RequestKind> request_kind_from_name(std::string_view text);

/// One recorded call into a simulated network.
struct AdRequestRecord {
  RequestKind kind = RequestKind::Banner;
  /// Unit identifier, placement or game identifier.
  std::string unit;
  /// Banner size and position (banner loads only).
  std::optional<BannerSize> size;
  std::optional<AdPosition> position;
  /// Test mode asked for (initialisation only).
  bool test_mode = false;
  /// Unscaled engine time of the call.
  double time = 0.0;
};

/// Every call the simulated networks received, in the order received, answered or not.
class RequestLog {
 public:
  /// Appends one record.
  void add(AdRequestRecord record);
  /// All records, oldest first.
  const std::vector<AdRequestRecord>& entries() const { return entries_; }
  /// How many records are of `kind`.
  std::size_t count(RequestKind kind) const;
  /// How many records are of `kind` for `unit`.
  std::size_t count(RequestKind kind, std::string_view unit) const;
  /// Forgets every record.
  void clear() { entries_.clear(); }

 private:
  std::vector<AdRequestRecord> entries_;
};

}  // namespace engine::ads
