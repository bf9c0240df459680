#pragma once

#include "platform/ads/VideoAdTypes.h"

/// How a rewarded video ended, as the reward handlers see it.
enum class ShowResult { Finished, Skipped, Failed };

/// The result for a video that left the screen: an end the network cannot tell counts as failed.
inline ShowResult show_result(engine::ads::VideoCompletionState state) {
  switch (state) {
    case engine::ads::VideoCompletionState::Completed:
      return ShowResult::Finished;
    case engine::ads::VideoCompletionState::Skipped:
      return ShowResult::Skipped;
    case engine::ads::VideoCompletionState::Unknown:
      return ShowResult::Failed;
  }
  return ShowResult::Failed;
}
