#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// A decoration that spins, slides once or shuttles between two ends.
class AnimatedObject : public engine::Behaviour {
 public:
  using AnimationEventHandler = void (AnimatedObject::*)();

 private:
  std::vector<AnimationEventHandler> OnAnimate;

 public:
  bool isRotating = false;
  glm::vec3 rotationSpeed{0.0f};  ///< degrees per frame about the object's own axes
  bool isMoving = false;
  bool isPingPong = false;
  glm::vec3 moveDistance{0.0f};
  float speed = 0.0f;  ///< metres per second

 private:
  glm::vec3 startPosition{0.0f};
  glm::vec3 newPosition{0.0f};
  glm::vec3 targetPosition{0.0f};

 public:
  static void describe(engine::Schema<AnimatedObject>& s);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void spin();
  void slide();
  void turn_around();
};
