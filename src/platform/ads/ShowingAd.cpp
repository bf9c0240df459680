/*
 * Names showing kinds by indexing a table that must keep ShowingKind's order: Video is 2.
 */
#include "platform/ads/ShowingAd.h"

#include <array>

#include "platform/ads/EnumNames.h"

namespace engine::ads {

std::string_view name(ShowingKind kind) {
  static constexpr std::array<std::string_view, 3> kNames = {"Interstitial", "Rewarded", "Video"};
  return detail::enum_name(kind, kNames);
}

}  // namespace engine::ads
