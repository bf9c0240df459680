/*
 * Keeps simulated network calls in arrival order and answers counts by scanning the whole list, so
 * entries() and count() agree straight after add() or clear().
 */
#include "platform/ads/RequestLog.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/ads/EnumNames.h"

namespace engine::ads {
namespace {

// Indexed by enumerator value, so the order must follow RequestKind: VideoLoad is 6 and picks the
// seventh name. A kind appended to the enum without a name here would print as "?".
constexpr std::array<std::string_view, 8> kNames = {"Init",      "Banner",           "Interstitial",
                                                    "Rewarded",  "InterstitialShow", "RewardedShow",
                                                    "VideoLoad", "VideoShow"};

}  // namespace

std::string_view name(RequestKind kind) {
  return detail::enum_name(kind, kNames);
}

std::optional<RequestKind> request_kind_from_name(std::string_view text) {
  return detail::enum_from_name<RequestKind>(text, kNames);
}

void RequestLog::add(AdRequestRecord record) {
  entries_.push_back(std::move(record));
}

std::size_t RequestLog::count(RequestKind kind) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [&](const AdRequestRecord& r) { return r.kind == kind; }));
}

// The unit must match exactly, including letter case, unlike the names read by
// request_kind_from_name().
std::size_t RequestLog::count(RequestKind kind, std::string_view unit) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const AdRequestRecord& r) { return r.kind == kind && r.unit == unit; }));
}

}  // namespace engine::ads
