/*
 * Converts banner positions to and from their names, with one table serving both directions.
 */
#include "platform/ads/AdPosition.h"

#include <array>

#include "platform/ads/EnumNames.h"

namespace engine::ads {
namespace {

// Entries follow the order of the enumerators in the header; reordering either list alone would
// mislabel positions.
constexpr std::array<std::string_view, 6> kNames = {"TopCenter", "BottomCenter", "TopLeft",
                                                    "TopRight",  "BottomLeft",   "BottomRight"};

}  // namespace

std::string_view name(AdPosition position) {
  return detail::enum_name(position, kNames);
}

std::optional<AdPosition> ad_position_from_name(std::string_view text) {
  return detail::enum_from_name<AdPosition>(text, kNames);
}

}  // namespace engine::ads
