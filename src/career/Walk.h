#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// A passenger figure walking to `look`; when it reaches the car the driving view comes back.
class Walk : public engine::Behaviour {
 public:
  float speed = 0.5f;
  engine::Ref<engine::GameObject> look, pcam, driveCam;

  static void describe(engine::Schema<Walk>& schema);

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
