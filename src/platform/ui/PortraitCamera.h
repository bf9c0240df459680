#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A second framing for a still camera on its object, used while the screen is taller than
/// wide: a tall screen sees less across at the same field of view, so a showroom seen through it
/// needs to stand back and look down to keep the car whole and above the buttons. The object's
/// own pose and the camera's field of view serve every other shape.
class PortraitCamera : public Behaviour {
 public:
  glm::vec3 position{0.0f};  ///< local position
  glm::vec3 rotation{0.0f};  ///< local Euler degrees
  float fieldOfView = 60;

  template <typename S>
  static void describe(S& s) {
    s.field("position", &PortraitCamera::position)
        .field("rotation", &PortraitCamera::rotation)
        .field("fieldOfView", &PortraitCamera::fieldOfView);
  }

  void Awake() override;
  void Update() override;

 private:
  void frame(bool tall);

  glm::vec3 wide_position_{0.0f};
  glm::vec3 wide_rotation_{0.0f};
  float wide_field_of_view_ = 60;
  bool tall_ = false;
};

}  // namespace engine
