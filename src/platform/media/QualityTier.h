#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Prefs;

/// How much the renderer spends per frame; both tiers draw the same world.
enum class QualityTier {
  Low,   ///< blob shadows, no multisampling: for slow phones
  High,  ///< a sun shadow map and multisampled edges
};

/// The preference the tier is kept in ("low" or "high"); absent until chosen by the player or
/// measured on the first run.
inline constexpr std::string_view kQualityPref = "QualityTier";

/// Name of a tier as stored and given on the command line ("low", "high").
std::string_view name(QualityTier tier);
/// The tier with this name; empty for anything else.
std::optional<QualityTier> quality_tier_from_name(std::string_view text);
/// The stored tier; empty when none was stored or the stored text is not a tier.
std::optional<QualityTier> stored_quality_tier(const Prefs& prefs);
/// Stores the tier.
void store_quality_tier(Prefs& prefs, QualityTier tier);

}  // namespace engine
