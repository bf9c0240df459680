#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// A gate whose two doors swing open for the car, or from a button.
class ButtonClick1 : public engine::Behaviour {
 public:
  /// Each door carries the `Tween` that opens it.
  engine::Ref<engine::GameObject> Door1;
  engine::Ref<engine::GameObject> Door2;
  /// The gate may open.
  bool Gate = false;

  static void describe(engine::Schema<ButtonClick1>& s);

  void OnTriggerEnter(engine::Collider& other) override;

  void SimpleFunction();
};
