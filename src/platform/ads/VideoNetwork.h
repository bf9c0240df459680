#pragma once

#include <memory>
#include <string>

#include "platform/ads/VideoInitializationListener.h"
#include "platform/ads/VideoLoadListener.h"
#include "platform/ads/VideoShowListener.h"

namespace engine::ads {

/// The video ad network: initialise once with the game identifier, then load and show placements
/// by name. Listeners are held weakly; one whose component is gone is skipped. Answers arrive from
/// the engine's per-frame ad update, never from inside these calls.
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  /// Starts the network; `listener` (may be empty) hears how it went.
  virtual void initialise(const std::string& game_id, bool test_mode,
                          std::weak_ptr<VideoInitializationListener> listener) = 0;
  /// Starts the network without anyone listening.
  void initialise(const std::string& game_id, bool test_mode) {
    initialise(game_id, test_mode, std::weak_ptr<VideoInitializationListener>());
  }
  /// Whether initialisation has completed.
  virtual bool is_initialised() const = 0;
  /// Loads `placement_id`; `listener` hears whether it loaded.
  virtual void load(const std::string& placement_id, std::weak_ptr<VideoLoadListener> listener) = 0;
  /// Shows the loaded `placement_id`; `listener` hears its start, clicks and end, or its failure.
  virtual void show(const std::string& placement_id, std::weak_ptr<VideoShowListener> listener) = 0;
};

}  // namespace engine::ads
