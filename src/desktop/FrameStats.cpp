/*
 * Summarises recorded frame times and drawing work as printable lines, and reads peak memory from
 * Linux's /proc.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>

namespace engine::desktop {

double FrameStats::percentile(double p) const {
  if (samples_.empty()) return 0;
  // Sorting a copy leaves samples_ in recording order.
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const double rank =
      std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  // Ranks count from 1. With 5 samples p50 gives 2.5, rounded up to rank 3, index 2; p0 is raised
  // to rank 1, the fastest frame.
  const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::summary() const {
  return fmt::format("{} frames: median {:.2f} ms, p90 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms",
                     count(), percentile(50), percentile(90), percentile(99), percentile(100));
}

std::string FrameStats::work_summary() const {
  // Dividing by at least 1 prints zeros when no work was recorded.
  const double frames = static_cast<double>(std::max(worked_, 1LL));
  return fmt::format("{:.0f} draw calls and {:.0f} triangles a frame",
                     static_cast<double>(draw_calls_) / frames,
                     static_cast<double>(triangles_) / frames);
}

double FrameStats::peak_memory_mb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  // Without the file the loop never runs and the result is -1.
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

}  // namespace engine::desktop
