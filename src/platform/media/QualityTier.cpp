/*
 * Maps a quality tier to the text kept in the preferences and back; only the exact texts "low" and
 * "high" are read as a tier, so "High" or an absent preference gives an empty result.
 */
#include "platform/media/QualityTier.h"

#include <string>

#include "platform/prefs/Prefs.h"

namespace engine {

std::string_view name(QualityTier tier) {
  return tier == QualityTier::Low ? "low" : "high";
}

std::optional<QualityTier> quality_tier_from_name(std::string_view text) {
  if (text == "low") return QualityTier::Low;
  if (text == "high") return QualityTier::High;
  return std::nullopt;
}

std::optional<QualityTier> stored_quality_tier(const Prefs& prefs) {
  return quality_tier_from_name(prefs.get_string(kQualityPref));
}

void store_quality_tier(Prefs& prefs, QualityTier tier) {
  prefs.set_string(kQualityPref, name(tier));
}

}  // namespace engine
