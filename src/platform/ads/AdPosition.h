#pragma once

#include <optional>
#include <string_view>

namespace engine::ads {

/// Where on the screen a banner sits.
enum class AdPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight };

/// Name of a position as written in log lines and scripts ("TopCenter", "BottomLeft", ...).
std::string_view name(AdPosition position);
/// The position with this name, in any letter case; empty for an unknown name.
std::optional<AdPosition> ad_position_from_name(std::string_view text);

}  // namespace engine::ads
