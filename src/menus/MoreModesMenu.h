#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The way from the main menu into the level families it does not load itself: the route levels,
/// the timed parking menu and the enemy-clearing levels, each in its own scene.
class MoreModesMenu : public engine::Behaviour {
 public:
  static void describe(engine::Schema<MoreModesMenu>& s);

  /// Stores route level `level` (0 to 14) under the career key and opens the route scene.
  void PlayRouteLevel(int level);
  /// Opens the timed parking menu.
  void OpenTimedParking();
  /// Opens the enemy-clearing levels through their preloader.
  void OpenEnemyLevels();
};
