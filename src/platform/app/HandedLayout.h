#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

/// Lays the bottom-anchored children of its object (a dashboard's pedals, steering and light
/// buttons) out mirrored left to right while the player's settings ask for a left-handed
/// dashboard; the top corners, where the pause button and the gauges sit, stay as they are.
class HandedLayout : public Behaviour {
 public:
  template <typename S>
  static void describe(S&) {}

  void Start() override;

  /// Lays the children out for the left hand (mirrored) or the right hand (as the scene has them).
  void apply(bool left_handed);

 private:
  struct Placed {
    Ref<RectTransform> rect;
    glm::vec2 anchor_min, anchor_max, pivot, position;
  };
  void capture();

  std::vector<Placed> placed_;
  bool captured_ = false;
};

}  // namespace engine
