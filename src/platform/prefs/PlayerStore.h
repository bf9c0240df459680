#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace engine {

/// The part of every engine that holds the run's preference store: an empty one in memory until
/// the program hands it the player's (`use_prefs`), before the first frame.
class PlayerStore : public FrameHooks {
 public:
  /// The store part of `engine`; throws if it has none.
  static PlayerStore& of(Engine& engine);

  /// The store of the run.
  Prefs& prefs();
  /// Puts `prefs` in place of the run's store; null puts a fresh empty one in memory.
  void use(std::shared_ptr<Prefs> prefs);

 private:
  std::shared_ptr<Prefs> prefs_;
};

/// The preference store of the running engine.
Prefs& prefs();
/// The preference store of `engine`.
Prefs& prefs(Engine& engine);
/// Gives `engine` the store of its run (see `PlayerStore::use`).
void use_prefs(Engine& engine, std::shared_ptr<Prefs> prefs);

}  // namespace engine
