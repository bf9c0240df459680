#pragma once

#include <cstdint>
#include <memory>

#include "desktop/Mixer.h"

namespace engine::desktop {

/// The sound card: an SDL audio device that plays what the mixer mixes.
class AudioOutput {
 public:
  /// Opens the default device; nullptr (logged) when there is none, and the game runs silent.
  static std::unique_ptr<AudioOutput> open();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  /// The mixer feeding the device.
  Mixer& mixer() { return *mixer_; }
  /// Holds or resumes the whole output (the window hidden or shown again).
  void set_paused(bool paused);

 private:
  AudioOutput() = default;
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine::desktop
