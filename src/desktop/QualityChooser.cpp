/*
 * Settles the drawing tier from a given choice or, lacking one, from measured frame times, drawn
 * at the high tier meanwhile.
 */
#include "desktop/QualityChooser.h"

#include <algorithm>

namespace engine::desktop {

QualityChooser::QualityChooser(std::optional<QualityTier> asked, std::optional<QualityTier> stored)
    : asked_(asked) {
  if (asked) {
    tier_ = *asked;
  } else if (stored) {
    tier_ = *stored;
  } else {
    measuring_ = true;
  }
}

std::optional<QualityTier> QualityChooser::add_frame(double milliseconds) {
  if (!measuring_) return std::nullopt;
  if (skipped_ < kWarmupFrames) {
    ++skipped_;
    return std::nullopt;
  }
  samples_.push_back(milliseconds);
  if (static_cast<int>(samples_.size()) < kMeasuredFrames) return std::nullopt;
  // The median shrugs off stray hitches: of 90 samples, at least 45 must exceed the budget before
  // the tier drops.
  const auto middle = samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() / 2);
  std::nth_element(samples_.begin(), middle, samples_.end());
  tier_ = *middle > kBudgetMs ? QualityTier::Low : QualityTier::High;
  measuring_ = false;
  samples_.clear();
  return tier_;
}

}  // namespace engine::desktop
