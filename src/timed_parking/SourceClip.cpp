#include "timed_parking/SourceClip.h"

#include "platform/log/Log.h"

namespace timed_parking {

engine::Sequence play_for_clip_length(engine::Ref<engine::AudioSource> source,
                                      engine::Ref<engine::AudioClip> sound) {
  if (!source || !sound) {
    engine::log_warning("timed parking: a voice or sound clip has no {}",
                        source ? "clip" : "audio source");
    co_return;
  }
  const bool was_on = source->enabled();
  source->clip = sound;
  source->set_enabled(true);
  // Switching on plays only a source that was off and plays on enable; any other must be told.
  if (was_on || !source->is_playing()) source->play();
  co_await engine::wait_seconds(sound->length());
  if (source) source->set_enabled(false);
}

}  // namespace timed_parking
