#pragma once

#include <optional>
#include <vector>

#include "platform/media/QualityTier.h"

namespace engine::desktop {

/// Picks the drawing tier: the one asked for on the command line, else the stored one, else the
/// high tier measured over the first frames and dropped to the low one when it is too slow.
class QualityChooser {
 public:
  /// Frames left out of the measurement while the first scene settles.
  static constexpr int kWarmupFrames = 20;
  /// Frames measured.
  static constexpr int kMeasuredFrames = 90;
  /// The median frame time, in milliseconds, above which the high tier is given up: a 60 Hz
  /// frame less a margin for the game's own work.
  static constexpr double kBudgetMs = 14.0;

  QualityChooser(std::optional<QualityTier> asked, std::optional<QualityTier> stored);

  /// The tier to draw at now.
  QualityTier tier() const { return tier_; }
  /// The tier to store at once (one was asked for), if any.
  std::optional<QualityTier> to_store() const { return asked_; }
  /// Counts one drawn frame (not one that loaded a scene); returns the tier chosen when this
  /// frame ended the measurement, for storing.
  std::optional<QualityTier> add_frame(double milliseconds);

 private:
  QualityTier tier_ = QualityTier::High;
  std::optional<QualityTier> asked_;
  bool measuring_ = false;
  int skipped_ = 0;
  std::vector<double> samples_;
};

}  // namespace engine::desktop
