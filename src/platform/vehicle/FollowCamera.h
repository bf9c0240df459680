#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;
class GameObject;

/// Chases a car from behind and above, easing after its position and heading. It brings its own
/// `Camera` (added when the object has none), which the game switches on and off; it keeps
/// following while that camera is off, so the view is right the moment it comes back.
class FollowCamera : public Behaviour {
 public:
  Ref<GameObject> target;        ///< what to follow; the scene's first vehicle when empty
  float distance = 9.0f;         ///< metres behind the target
  float height = 3.5f;           ///< metres above the target
  float lookHeight = 1.2f;       ///< the camera looks at this height above the target
  float positionDamping = 5.0f;  ///< how fast the camera closes on its place (per second)
  float rotationDamping = 3.0f;  ///< how fast it swings round behind the target (per second)

  template <typename S>
  static void describe(S& s) {
    s.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("positionDamping", &FollowCamera::positionDamping)
        .field("rotationDamping", &FollowCamera::rotationDamping)
        .method("Snap", &FollowCamera::snap);
  }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  /// The camera this component moves.
  Camera* camera() const;
  /// Jumps straight to the place behind the target at the next late update.
  void snap() { snap_ = true; }

 private:
  GameObject* find_target();
  glm::vec3 place_for(const glm::vec3& target, float yaw) const;

  bool snap_ = true;
  float yaw_ = 0.0f;
};

}  // namespace engine
