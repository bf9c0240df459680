#pragma once

#include <string>

#include "platform/ads/VideoAdTypes.h"

namespace engine::ads {

/// Hears how loading a placement ended (method names as the game's handlers are named).
class VideoLoadListener {
 public:
  virtual ~VideoLoadListener() = default;
  /// The placement is ready to show.
  virtual void OnVideoAdLoaded(const std::string& placement_id) = 0;
  /// The placement did not load; `message` says why.
  virtual void OnVideoAdFailedToLoad(const std::string& placement_id, VideoLoadError error,
                                     const std::string& message) = 0;
};

}  // namespace engine::ads
