/*
 * Calls a frame callback in a plain blocking loop and paces frames by sleeping on the calling
 * thread.
 */
#include "desktop/MainLoop.h"

#include <thread>

namespace engine::desktop {

void run_frames(std::function<bool()> frame) {
  while (frame()) {
  }
}

void hold_frame(std::chrono::steady_clock::time_point frame_start, double period) {
  // A deadline already past does not sleep.
  std::this_thread::sleep_until(frame_start +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(period)));
}

}  // namespace engine::desktop
