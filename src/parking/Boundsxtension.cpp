#include "parking/Boundsxtension.h"

bool Boundsxtension::ContainBounds(const engine::Bounds& bounds, const engine::Bounds& target) {
  // Both boxes are aligned with the world axes, so their two extreme corners decide.
  return bounds.contains(target.min()) && bounds.contains(target.max());
}
