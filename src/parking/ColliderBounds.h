#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

/// A diagnostic twin of the bay test for any body: logs once the body lies wholly inside a trigger
/// volume it entered.
class ColliderBounds : public engine::Behaviour {
  engine::Ref<engine::Collider> playerCollider;
  engine::SequenceHandle boundsRoutine;

 public:
  static void describe(engine::Schema<ColliderBounds>& s);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence CheckForBounds(engine::Ref<engine::Collider> target);
};
