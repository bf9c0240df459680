#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Scene;

/// A view of the world; the enabled camera with the highest depth renders.
class Camera : public Behaviour {
 public:
  float depth = 0;
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0.53f, 0.75f, 0.95f, 1};

  template <typename S>
  static void describe(S& s) {
    s.field("depth", &Camera::depth)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background);
  }

  /// The enabled camera on an active object with the highest depth (first in scene order on ties).
  static Camera* rendering(const Scene& scene);
  /// The first enabled camera tagged "MainCamera".
  static Camera* main(const Scene& scene);
};

/// Plays an object's animation states; the game switches it on and off and sets states by name.
class Animator : public Behaviour {
 public:
  std::string state;
  float speed = 1;

  template <typename S>
  static void describe(S& s) {
    s.field("state", &Animator::state)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::play);
  }

  /// Switches to the named state.
  void play(std::string name) { state = std::move(name); }
};

}  // namespace engine
