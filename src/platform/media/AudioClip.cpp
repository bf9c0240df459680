/*
 * Reads a whole WAV file into memory, walks its chunks and builds a clip from the first data
 * chunk. The format chunk has to come before the data, because its channels, rate and bit depth
 * decide whether the samples are accepted. Both file loading and generated sounds end in
 * from_samples, which works out the length.
 */
#include "platform/media/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Builds the number from the highest byte down, as WAV is little-endian: bytes 44 AC 00 00 give
// 0xAC44, or 44100. The unsigned cast keeps bytes above 7F from sign-extending.
std::uint32_t read_u32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint16_t read_u16(const std::vector<char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load_file(const std::string& path) {
  const std::string file = Assets::file_for(path, ".wav");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError("no audio file " + file);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw AssetError(file + ": not a WAV file");
  }
  int channels = 0, rate = 0, bits = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = read_u32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body is within the file, so the subtraction cannot wrap below
    // zero.
    if (size > bytes.size() - body) throw AssetError(file + ": truncated chunk");
    // The reads below reach byte 15 of the body, hence the minimum size of 16.
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (read_u16(bytes, body) != 1) throw AssetError(file + ": only PCM WAV files are read");
      channels = read_u16(bytes, body + 2);
      rate = static_cast<int>(read_u32(bytes, body + 4));
      bits = read_u16(bytes, body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // The three values stay 0 until a format chunk is read, so data that comes first is rejected
      // here too.
      if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
        throw AssetError(file + ": expected 16-bit mono or stereo PCM");
      }
      // An odd size rounds down, so a lone last byte is left out.
      std::vector<std::int16_t> samples(size / 2);
      std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
      return from_samples(std::move(samples), rate, channels);
    }
    // Chunks start on even offsets: a body of 5 bytes is followed by one padding byte, so the step
    // is 6.
    at = body + size + (size & 1);
  }
  throw AssetError(file + ": no audio data");
}

std::shared_ptr<AudioClip> AudioClip::from_samples(std::vector<std::int16_t> samples, int rate,
                                                   int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->sample_rate_ = rate > 0 ? rate : 44100;
  clip->channels_ = channels > 0 ? channels : 1;
  // Interleaved samples count once per channel: 88200 samples at 44100 Hz in stereo last 1 second.
  // The size must be read before the vector is moved away below.
  clip->length_ =
      static_cast<float>(samples.size()) / static_cast<float>(clip->sample_rate_ * clip->channels_);
  clip->samples_ = std::move(samples);
  return clip;
}

}  // namespace engine
