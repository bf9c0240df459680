#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The buttons of the route levels' fail and complete panels: back to the main menu, or the same
/// route again.
class RoutePanelButtons : public engine::Behaviour {
 public:
  static void describe(engine::Schema<RoutePanelButtons>& schema);

  /// Leaves for the main menu.
  void home();
  /// Plays the same route again, with the sound switch applied afresh (the route's end silenced
  /// it).
  void replay();
};
