#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

/// An arrow riding above the player's car that turns, across the ground, towards the nearest stop
/// on the minimap. `pointer` (the arrow's look) shows only while there is a stop to point at and
/// it is farther than `nearDistance`, so that it never hides the stop the car is already at.
class GuideArrow : public Behaviour {
 public:
  Ref<GameObject> pointer;    ///< the arrow's look; its forward axis points the way
  float nearDistance = 8.0f;  ///< metres; closer than this the arrow hides

  template <typename S>
  static void describe(S& s) {
    s.field("pointer", &GuideArrow::pointer).field("nearDistance", &GuideArrow::nearDistance);
  }

  void LateUpdate() override;
};

}  // namespace engine
