#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The buttons of the route levels' pause, fail and complete panels: a pause with the panel
/// it sits on, back to the main menu, or the same route again.
class RoutePanelButtons : public engine::Behaviour {
 public:
  static void describe(engine::Schema<RoutePanelButtons>& schema);

  /// Holds the route (its countdown too) and the sound, and shows this panel.
  void pause();
  /// Hides this panel and lets the route run on with the sound switch applied.
  void resume();
  /// Leaves for the main menu.
  void home();
  /// Plays the same route again, with the sound switch applied afresh (the route's end silenced
  /// it).
  void replay();
};
