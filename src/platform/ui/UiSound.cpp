/*
 * Gives each engine a UI sound and tracks its click as plain state: play_click() starts it,
 * end_frame() moves it on and ends it, and sounding() and position() report it.
 */
#include "platform/ui/UiSound.h"

#include <stdexcept>

#include "platform/log/Log.h"

namespace engine {

namespace {

const bool registered =
    (Engine::add_subsystem_factory([](Engine&) { return std::make_unique<UiSound>(); }), true);

}  // namespace

UiSound& UiSound::of(Engine& engine) {
  auto* sound = engine.subsystem<UiSound>();
  if (sound == nullptr) throw std::logic_error("the engine has no UI sound");
  return *sound;
}

void UiSound::play_click() {
  ++clicks_;
  // Loaded on the first press, so that a game without the clip still runs, only silently.
  if (!looked_for_click_) {
    // Set before the load, so a missing clip is tried and warned about once, not on each press.
    looked_for_click_ = true;
    try {
      click_ = Assets::get<AudioClip>(kClickClip);
    } catch (const AssetError& error) {
      log_warning("buttons will not click: {}", error.what());
    }
  }
  playing_ = click_ != nullptr;
  position_ = 0;
}

std::shared_ptr<const AudioClip> UiSound::sounding() const {
  return playing_ ? click_ : nullptr;
}

void UiSound::end_frame(float unscaled_dt) {
  if (!playing_) return;
  position_ += unscaled_dt;
  // The clip can be read without a null check because playing_ is true only when click_ is set.
  if (position_ >= click_->length()) {
    playing_ = false;
    position_ = 0;
  }
}

}  // namespace engine
