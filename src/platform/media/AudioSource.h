#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace engine {

/// Plays a clip: from the start, paused and resumed where it was, stopped; enabling plays it.
class AudioSource : public Behaviour {
 public:
  Ref<AudioClip> clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1.0f;

  template <typename S>
  static void describe(S& s) {
    s.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .method("Play", &AudioSource::play)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unpause)
        .method("Stop", &AudioSource::stop);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Plays the clip from its start.
  void play();
  /// Plays `one_shot` once from its start, replacing the clip.
  void play_clip(const Ref<AudioClip>& one_shot);
  /// Holds playback where it is.
  void pause();
  /// Resumes a paused clip where it was paused.
  void unpause();
  /// Stops and rewinds.
  void stop();
  /// True while the clip is sounding (not paused, not finished).
  bool is_playing() const { return playing_ && !paused_; }
  /// True while paused mid-clip.
  bool is_paused() const { return playing_ && paused_; }
  /// Seconds into the clip.
  float time() const { return position_; }
  /// Counts every start from the beginning, so that a mixer can tell a replay from a resume.
  std::uint32_t start_count() const { return start_count_; }

 private:
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0;
  std::uint32_t start_count_ = 0;
};

/// The master volume of every sound (0 silent, 1 full).
class AudioListener {
 public:
  /// The master volume.
  static float volume();
  /// Sets the master volume, kept within 0..1.
  static void set_volume(float volume);
};

}  // namespace engine
