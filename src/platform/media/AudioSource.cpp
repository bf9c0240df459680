/*
 * Tracks playback as a position in seconds with a playing and a paused flag; Update advances it
 * and decides when the clip ends or loops. The listener's volume is kept on the current Engine, so
 * it is shared by all sources.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

void AudioSource::OnEnable() {
  if (playOnAwake) play();
}

void AudioSource::OnDisable() {
  stop();
}

void AudioSource::Update() {
  if (!is_playing()) return;
  // Sound runs in real time: pausing the game by time scale does not stretch it.
  position_ += Time::unscaled_delta_time();
  // A missing clip counts as length 0, so playback ends at the first update, even with loop set.
  const float length = clip ? clip->length() : 0.0f;
  if (position_ < length) return;
  if (loop && length > 0) {
    // The remainder carries the overshoot into the next round: 2.5 seconds into a 2 second clip
    // continues at 0.5.
    position_ = std::fmod(position_, length);
  } else {
    playing_ = false;
    position_ = 0;
  }
}

void AudioSource::play() {
  playing_ = true;
  paused_ = false;
  position_ = 0;
  ++start_count_;
}

void AudioSource::play_clip(const Ref<AudioClip>& one_shot) {
  clip = one_shot;
  play();
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
}

void AudioSource::unpause() {
  paused_ = false;
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

float AudioListener::volume() {
  return Engine::current().master_volume;
}

void AudioListener::set_volume(float volume) {
  // NaN would pass through clamp unchanged, so any non-finite volume becomes full volume instead.
  Engine::current().master_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
