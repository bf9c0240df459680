#pragma once

#include "platform/physics/Bounds.h"

/// The box-in-box test of the bay.
class Boundsxtension {
 public:
  /// True when `target` lies wholly inside `bounds`. A corner lying on a face of `bounds` counts
  /// as inside, so a car that fills the bay exactly still parks.
  static bool ContainBounds(const engine::Bounds& bounds, const engine::Bounds& target);
};
