/*
 * Each frame switches one panel to match the menu camera's current target.
 */
#include "timed_parking/MenuSpotPanel.h"

#include "timed_parking/MainMenuButtonHandler.h"

ENGINE_REGISTER(MenuSpotPanel);

void MenuSpotPanel::describe(engine::Schema<MenuSpotPanel>& s) {
  s.field("menu", &MenuSpotPanel::menu)
      .field("spot", &MenuSpotPanel::spot)
      .field("panel", &MenuSpotPanel::panel);
}

void MenuSpotPanel::Update() {
  if (!menu || !panel) return;
  // Testing `spot` first keeps an unset spot from matching an unset target.
  const bool here = spot && menu->currentPos == spot.get();
  if (panel->active_self() != here) panel->set_active(here);
}
