#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/ui/PointerRouter.h"

namespace engine::test {

/// An engine for one test: an in-memory store, simulated ad networks, a fresh run of statics.
class Harness {
 public:
  /// `assets_root` chooses the assets folder: the game's (default) or a test fixture folder.
  explicit Harness(std::string assets_root = CONFETTI_ASSETS_DIR);
  ~Harness();

  Engine& engine() { return *engine_; }
  Prefs& prefs() { return engine::prefs(*engine_); }
  ads::SimulatedAds& ads() { return ads::SimulatedAds::of(*engine_); }
  Scene& scene() { return engine_->active_scene(); }
  /// Where tests queue pointer presses, moves and releases.
  PointerRouter& pointers() { return PointerRouter::of(*engine_); }

  /// Loads a scene of the build list now (its Awake and OnEnable run; Start on the next frame).
  void load(int build_index);
  void load(std::string_view name);
  /// Loads a scene file by asset path now, outside the build list.
  void load_file(const std::string& asset_path);
  /// Runs `n` frames of `dt` real seconds.
  void frames(int n, float dt = 1.0f / 60.0f);
  /// Runs frames of 1/60 s covering `seconds`.
  void advance(double seconds);
  /// Presses and releases a UI object over two frames, as a tap does.
  void press(GameObject& object);
  /// The object at a path from the scene root; fails the test when absent.
  GameObject& at(std::string_view path);
  /// The first active, enabled component of type T in the scene, or nullptr.
  template <typename T>
  T* find() {
    return scene().find_object_of_type<T>();
  }
  /// True when a log line since the harness began contains `text`.
  bool logged(std::string_view text) const;
  /// The number of log lines at `level` since the harness began.
  int count_logged(LogLevel level) const;

 private:
  std::string previous_root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::test
