#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// A one-shot trigger: the car passing through it reveals `Next_Object` and removes the trigger.
class Next_Object_True : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Next_Object;

  static void describe(engine::Schema<Next_Object_True>& schema);

  void OnTriggerEnter(engine::Collider& other) override;
};
