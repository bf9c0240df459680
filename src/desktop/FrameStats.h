#pragma once

#include <string>
#include <vector>

namespace engine::desktop {

/// Frame times of a run, for the percentiles printed by --frame-stats.
class FrameStats {
 public:
  /// Records one frame's working time (engine step, drawing and buffer swap) in milliseconds.
  void add(double milliseconds) { samples_.push_back(milliseconds); }
  /// The number of frames recorded.
  std::size_t count() const { return samples_.size(); }
  /// The `p`-th percentile (0..100) by the nearest-rank method; 0 with no frames.
  double percentile(double p) const;
  /// One line: frame count, median, 90th and 99th percentile and the slowest frame.
  std::string summary() const;
  /// The process's peak resident memory in megabytes (Linux), or -1 when unknown.
  static double peak_memory_mb();

 private:
  std::vector<double> samples_;
};

}  // namespace engine::desktop
