#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// Spins its object by a fixed number of degrees every frame, so its rate follows the frame rate.
class csRotate : public engine::Behaviour {
 public:
  float XRotateSpeed = 0.0f;
  float YRotateSpeed = 0.0f;
  float ZRotateSpeed = 0.0f;

  static void describe(engine::Schema<csRotate>& s);

  void Update() override;
};
