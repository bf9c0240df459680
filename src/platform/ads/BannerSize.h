#pragma once

#include <optional>
#include <string_view>

namespace engine::ads {

/// The banner sizes the game asks for.
enum class BannerSize {
  Standard,         ///< 320 x 50
  MediumRectangle,  ///< 300 x 250
  Smart,            ///< full screen width; the network picks the height for the screen
};

/// A banner's extent in the screen's units.
struct BannerDimensions {
  int width = 0;
  int height = 0;
};

/// Name of a size as written in log lines and scripts ("Standard", "MediumRectangle", "Smart").
std::string_view name(BannerSize size);
/// The size with this name, in any letter case; empty for an unknown name.
std::optional<BannerSize> banner_size_from_name(std::string_view text);
/// Extent of a banner of `size` on a screen of the given extent: fixed for the standard banner and
/// the medium rectangle; the smart banner spans the width and is 32, 50 or 90 high as the
/// screen's height is at most 400, at most 720 or more.
BannerDimensions banner_dimensions(BannerSize size, int screen_width, int screen_height);

}  // namespace engine::ads
