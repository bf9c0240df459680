#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Holds the preloader on screen for four seconds, then opens the menu.
class PreloaderScript : public engine::Behaviour {
 public:
  static void describe(engine::Schema<PreloaderScript>& s);

  void Start() override;

 private:
  engine::Sequence WaitAndGotoMainMenue();
};
