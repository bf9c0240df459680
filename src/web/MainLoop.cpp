#include "desktop/MainLoop.h"

#include <emscripten.h>

#include <memory>

namespace engine::desktop {
namespace {

void step(void* frame) {
  if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

// One frame per animation frame: the browser paces the game at the display's rate and stops
// the frames of a hidden tab. The frame function lives as long as the page.
void run_frames(std::function<bool()> frame) {
  auto* kept = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(step, kept, 0, false);
}

void hold_frame(std::chrono::steady_clock::time_point, double) {}

}  // namespace engine::desktop
