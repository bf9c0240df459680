/*
 * Opens an SDL playback device whose callback pulls stereo float samples from a mixer. SDL runs
 * that callback on its own thread and opens the device paused, so `open` settles the mixer before
 * it lets the sound start. The destructor closes the device while the mixer still exists, since
 * the callback reads it until then.
 */
#include "desktop/AudioOutput.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine::desktop {

std::unique_ptr<AudioOutput> AudioOutput::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warning("no sound: {}", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::callback;
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // The mixer is made before the device can call back, with the rate the device settles on.
  out->mixer_ = std::make_unique<Mixer>(want.freq);
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (out->device_ == 0) {
    log_warning("no sound: {}", SDL_GetError());
    return nullptr;
  }
  if (have.freq != want.freq) {
    // The lock keeps the callback out while the mixer it reads is replaced.
    SDL_LockAudioDevice(out->device_);
    out->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_UnlockAudioDevice(out->device_);
  }
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void AudioOutput::set_paused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // One frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  out->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::desktop
