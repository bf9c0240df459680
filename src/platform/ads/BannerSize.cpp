/*
 * Converts banner sizes to and from names through one table, and works out a banner's extent,
 * which depends on the screen only for the smart size.
 */
#include "platform/ads/BannerSize.h"

#include <array>

#include "platform/ads/EnumNames.h"

namespace engine::ads {
namespace {

// Keep this in the order of the enumerators.
constexpr std::array<std::string_view, 3> kNames = {"Standard", "MediumRectangle", "Smart"};

int smart_banner_height(int screen_height) {
  // The limits are inclusive and tested in rising order: 400 gives 32, 401 and 720 give 50, and
  // 721 gives 90.
  if (screen_height <= 400) return 32;
  if (screen_height <= 720) return 50;
  return 90;
}

}  // namespace

std::string_view name(BannerSize size) {
  return detail::enum_name(size, kNames);
}

std::optional<BannerSize> banner_size_from_name(std::string_view text) {
  return detail::enum_from_name<BannerSize>(text, kNames);
}

BannerDimensions banner_dimensions(BannerSize size, int screen_width, int screen_height) {
  switch (size) {
    case BannerSize::Standard:
      return {320, 50};
    case BannerSize::MediumRectangle:
      return {300, 250};
    case BannerSize::Smart:
      return {screen_width, smart_banner_height(screen_height)};
  }
  // Reached only by a value that is no enumerator; the extent is then 0 by 0.
  return {};
}

}  // namespace engine::ads
