#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Shows `Notice` for as long as the player's progress cannot be saved (a read-only or full
/// disk), so that a player who sees the progress of earlier runs knows this run's is not kept.
class SaveNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Notice;

  static void describe(engine::Schema<SaveNotice>& s);

  // Every frame, since a disk can fill up while the menu is open.
  void Update() override;
};
