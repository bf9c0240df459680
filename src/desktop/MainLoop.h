#pragma once

#include <chrono>
#include <functional>

namespace engine::desktop {

/// Calls `frame` once per frame until it returns false. On the desktop this returns after the
/// last frame; in a browser it returns at once and the page calls `frame` once per animation frame,
/// so whatever `frame` uses must outlive the call.
void run_frames(std::function<bool()> frame);

/// Waits until `period` seconds after `frame_start` (the desktop's frame pacing); in a browser
/// the animation frames pace the game and this returns at once.
void hold_frame(std::chrono::steady_clock::time_point frame_start, double period);

}  // namespace engine::desktop
