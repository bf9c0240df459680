#pragma once

#include <string>

#include "platform/ads/VideoAdTypes.h"

namespace engine::ads {

/// Hears how showing a placement goes (method names as the game's handlers are named).
class VideoShowListener {
 public:
  virtual ~VideoShowListener() = default;
  /// The placement could not be shown; no start or completion follows.
  virtual void OnVideoAdShowFailure(const std::string& placement_id, VideoShowError error,
                                    const std::string& message) = 0;
  /// The video is now on screen.
  virtual void OnVideoAdShowStart(const std::string& placement_id) = 0;
  /// The player pressed the video.
  virtual void OnVideoAdShowClick(const std::string& placement_id) = 0;
  /// The video has left the screen, watched to the end or not as `state` says.
  virtual void OnVideoAdShowComplete(const std::string& placement_id,
                                     VideoCompletionState state) = 0;
};

}  // namespace engine::ads
