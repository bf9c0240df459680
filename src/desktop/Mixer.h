#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {
class AudioClip;
class Scene;
class UiSound;
}  // namespace engine

namespace engine::desktop {

/// What the game wants one audio source to sound like right now.
struct VoiceRequest {
  const void* source = nullptr;  ///< identifies the AudioSource across frames
  std::shared_ptr<const AudioClip> clip;
  std::uint32_t start_count = 0;  ///< a change means "play again from the start"
  float start_at = 0;             ///< seconds into the clip at a (re)start
  float volume = 1;
  bool loop = false;    ///< starts again at the end
  bool paused = false;  ///< holds its place, silent
};

/// Mixes the clips of the game's audio sources into stereo float samples. The game thread says
/// which sources sound (set_voices, once a frame); the audio thread pulls samples (mix). Each
/// voice keeps its own read position, so sound stays smooth however uneven the frames are, and
/// a paused source resumes exactly where it stopped.
class Mixer {
 public:
  /// A mixer producing `output_rate` frames per second.
  explicit Mixer(int output_rate);

  /// The sources sounding now and the master volume; sources left out stop.
  void set_voices(const std::vector<VoiceRequest>& requests, float master_volume);
  /// Writes `frames` interleaved stereo frames into `out`.
  void mix(float* out, int frames);
  /// The requests of every active AudioSource of the scene that is playing or paused.
  static std::vector<VoiceRequest> requests_of(const Scene& scene);
  /// The request of the UI's own click while it sounds.
  static std::optional<VoiceRequest> request_of(const UiSound& ui);
  /// The number of voices still sounding (not finished, not paused).
  int sounding() const;

 private:
  struct Voice {
    VoiceRequest request;
    double cursor = 0;  // in source frames
    bool finished = false;
  };
  void mix_voice(Voice& voice, float gain, float* out, int frames) const;

  int output_rate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_volume_ = 1;
};

}  // namespace engine::desktop
