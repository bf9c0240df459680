#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace engine {

/// A sound: 16-bit PCM read from a WAV file, with its length in seconds.
class AudioClip : public Asset {
 public:
  /// Length in seconds.
  float length() const { return length_; }
  /// Samples per second.
  int sample_rate() const { return sample_rate_; }
  /// Channel count (1 or 2).
  int channels() const { return channels_; }
  /// Interleaved samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Reads audio/<name>.wav (PCM 16-bit); throws AssetError on a missing or malformed file.
  static std::shared_ptr<AudioClip> load_file(const std::string& path);
  /// Makes a clip from samples (tests and generated sounds).
  static std::shared_ptr<AudioClip> from_samples(std::vector<std::int16_t> samples, int rate,
                                                 int channels);

 private:
  float length_ = 0;
  int sample_rate_ = 44100;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
