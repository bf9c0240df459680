#pragma once

#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/time/Sequence.h"

namespace timed_parking {

/// Puts `sound` on `source`, switches the source on so that it plays, waits the clip's length in
/// scaled seconds and switches the source off again. Both may be empty: then nothing plays.
engine::Sequence play_for_clip_length(engine::Ref<engine::AudioSource> source,
                                      engine::Ref<engine::AudioClip> sound);

}  // namespace timed_parking
