#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

class MainMenuButtonHandler;

/// Shows a menu panel while the menu camera is headed for the panel's spot, so that the panels
/// follow the camera's target and the menu can open on any of them.
class MenuSpotPanel : public engine::Behaviour {
 public:
  engine::Ref<MainMenuButtonHandler> menu;
  engine::Ref<engine::Transform> spot;
  engine::Ref<engine::GameObject> panel;

  static void describe(engine::Schema<MenuSpotPanel>& s);

  void Update() override;
};
