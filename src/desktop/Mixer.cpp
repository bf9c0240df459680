/*
 * Turns the requested sounds into one stereo stream. set_voices rebuilds the voice list from the
 * latest requests, carrying over the read position of those that continue; mix advances each
 * position and adds the samples up. Both run under the same mutex, as they are called from
 * different threads, and each voice shares ownership of its clip while it is listed.
 */
#include "desktop/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/UiSound.h"

namespace engine::desktop {
namespace {

// NaN passes through std::clamp unchanged and would spoil the whole sum, so any non-finite volume
// counts as silence.
float safe_volume(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Loud moments (horn over engine over music) bend smoothly towards full scale instead of
// clipping hard, which would crackle; quieter sound passes unchanged.
float soft_clip(float x) {
  // The curve meets the straight part at the knee with the same slope. An input of 1.0 gives 0.75
  // + 0.25 * tanh(1), about 0.94, and louder input approaches 1.
  constexpr float kKnee = 0.75f;
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  return std::copysign(kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee)), x);
}

}  // namespace

Mixer::Mixer(int output_rate) : output_rate_(std::max(output_rate, 1)) {}

void Mixer::set_voices(const std::vector<VoiceRequest>& requests, float master_volume) {
  std::lock_guard lock(mutex_);
  master_volume_ = safe_volume(master_volume);
  std::vector<Voice> next;
  next.reserve(requests.size());
  for (const VoiceRequest& r : requests) {
    if (!r.clip || r.clip->samples().empty()) continue;
    // Source, clip and start count together identify one playing. A match keeps its cursor and
    // finished flag, so a clip that ended stays silent while still requested; a new start count
    // begins a fresh voice.
    auto old = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
      return v.request.source == r.source && v.request.clip == r.clip &&
             v.request.start_count == r.start_count;
    });
    Voice v;
    if (old != voices_.end()) {
      v = *old;
    } else {
      const float at = std::isfinite(r.start_at) ? std::max(r.start_at, 0.0f) : 0.0f;
      v.cursor = static_cast<double>(at) * r.clip->sample_rate();
    }
    // Volume, loop and pause are taken anew on each call, while start_at matters only to a fresh
    // voice.
    v.request = r;
    next.push_back(std::move(v));
  }
  voices_.swap(next);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.finished || v.request.paused) continue;
    mix_voice(v, safe_volume(v.request.volume) * master_volume_, out, frames);
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = soft_clip(out[i]);
}

void Mixer::mix_voice(Voice& v, float gain, float* out, int frames) const {
  const AudioClip& clip = *v.request.clip;
  const auto& samples = clip.samples();
  const int channels = std::clamp(clip.channels(), 1, 2);
  const auto length = static_cast<double>(samples.size() / static_cast<std::size_t>(channels));
  if (length < 1) {
    v.finished = true;
    return;
  }
  // Source frames per output frame: a 22050 Hz clip on a 44100 Hz output advances by 0.5.
  const double step = static_cast<double>(clip.sample_rate()) / output_rate_;
  auto sample = [&](std::size_t frame, int channel) {
    return samples[frame * static_cast<std::size_t>(channels) +
                   static_cast<std::size_t>(std::min(channel, channels - 1))] /
           32768.0f;
  };
  for (int i = 0; i < frames; ++i) {
    if (v.cursor >= length) {
      if (!v.request.loop) {
        v.finished = true;
        return;
      }
      // Keeping the overshoot holds the loop in time: cursor 100.5 in a clip of 100 frames becomes
      // 0.5.
      v.cursor = std::fmod(v.cursor, length);
    }
    const auto f0 = static_cast<std::size_t>(v.cursor);
    // The last frame blends into the first when looping, which avoids a click at the seam;
    // otherwise it blends with itself.
    const std::size_t f1 =
        f0 + 1 < static_cast<std::size_t>(length) ? f0 + 1 : (v.request.loop ? 0 : f0);
    const auto t = static_cast<float>(v.cursor - static_cast<double>(f0));
    for (int c = 0; c < 2; ++c) {
      out[i * 2 + c] += gain * (sample(f0, c) * (1 - t) + sample(f1, c) * t);
    }
    v.cursor += step;
  }
}

int Mixer::sounding() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
    return !v.finished && !v.request.paused;
  }));
}

std::vector<VoiceRequest> Mixer::requests_of(const Scene& scene) {
  std::vector<VoiceRequest> out;
  for (const AudioSource* s : scene.find_objects_of_type<AudioSource>()) {
    if (!s->is_playing() && !s->is_paused()) continue;
    const std::shared_ptr<AudioClip> clip = s->clip.shared();
    if (!clip) continue;
    out.push_back({s, clip, s->start_count(), s->time(), s->volume, s->loop, s->is_paused()});
  }
  return out;
}

std::optional<VoiceRequest> Mixer::request_of(const UiSound& ui) {
  std::shared_ptr<const AudioClip> clip = ui.sounding();
  if (!clip) return std::nullopt;
  // The click count serves as the start count, so another click restarts the sound.
  return VoiceRequest{&ui, std::move(clip), ui.clicks(), ui.position()};
}

}  // namespace engine::desktop
