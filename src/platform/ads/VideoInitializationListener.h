#pragma once

#include <string>

#include "platform/ads/VideoAdTypes.h"

namespace engine::ads {

/// Hears how the video network's initialisation ended. The methods keep the names the game's
/// components give their handlers, so that a component overrides them directly, as it does the
/// engine's PascalCase hooks.
class VideoInitializationListener {
 public:
  virtual ~VideoInitializationListener() = default;
  /// The network is ready.
  virtual void OnInitializationComplete() = 0;
  /// The network could not start; `message` says why.
  virtual void OnInitializationFailed(VideoInitError error, const std::string& message) = 0;
};

}  // namespace engine::ads
