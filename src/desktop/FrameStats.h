#pragma once

#include <string>
#include <vector>

namespace engine::desktop {

/// Frame times of a run, for the percentiles printed by --frame-stats.
class FrameStats {
 public:
  /// Records one frame's working time (engine step, drawing and buffer swap) in milliseconds.
  void add(double milliseconds) { samples_.push_back(milliseconds); }
  /// Records what one frame drew of the world.
  void add_work(int draw_calls, int triangles) {
    draw_calls_ += draw_calls;
    triangles_ += triangles;
    ++worked_;
  }
  /// The number of frames recorded.
  std::size_t count() const { return samples_.size(); }
  /// The `p`-th percentile (0..100) by the nearest-rank method; 0 with no frames.
  double percentile(double p) const;
  /// One line: frame count, median, 90th and 99th percentile and the slowest frame.
  std::string summary() const;
  /// One line: draw calls and triangles a frame, on average.
  std::string work_summary() const;
  /// The process's peak resident memory in megabytes (Linux), or -1 when unknown.
  static double peak_memory_mb();

 private:
  std::vector<double> samples_;
  long long draw_calls_ = 0;
  long long triangles_ = 0;
  long long worked_ = 0;
};

}  // namespace engine::desktop
