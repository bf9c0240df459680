#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Scene;

/// Shows its object's place on the minimap: while the component is enabled, its object active and
/// its own marker flag set. A stop that has been reached switches one of them off.
class MinimapMarker : public Behaviour {
 public:
  bool isActive = true;  ///< the marker's own flag, cleared to take the stop off the map
  Color color{1.0f, 0.85f, 0.1f, 1.0f};  ///< the mark's colour
  std::string label;                     ///< shown next to the mark

  template <typename S>
  static void describe(S& s) {
    s.field("isActive", &MinimapMarker::isActive)
        .field("color", &MinimapMarker::color)
        .field("label", &MinimapMarker::label)
        .method("SetMarkerActive", &MinimapMarker::set_marker_active);
  }

  /// Sets the marker's own flag.
  void set_marker_active(bool active) { isActive = active; }
  /// True when the stop shows on the minimap.
  bool shows() const { return isActive && is_active_and_enabled(); }
  /// Every marker of the scene that shows, in scene order.
  static std::vector<MinimapMarker*> shown(const Scene& scene);
  /// The shown marker nearest to `from` across the ground, or null when none shows: where the
  /// player is headed, since a level shows only the stops that are due.
  static MinimapMarker* nearest(const Scene& scene, const glm::vec3& from);
};

}  // namespace engine
