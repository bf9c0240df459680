/*
 * Moves and turns an object by running a list of member functions every frame. OnEnable() fills
 * the list from the flags and sets the ends of the track, Update() runs the steps in the order
 * they were added, and OnDisable() empties it. The flags are read only in OnEnable(), so changing
 * one later has no effect until the object is enabled again.
 */
#include "effects/AnimatedObject.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(AnimatedObject);

namespace {

// Closer than this to an end counts as having arrived there.
constexpr float kArrivedDistance = 0.1f;
// Ends closer than this are the same end.
constexpr float kSameEnd = 0.00001f;

}  // namespace

void AnimatedObject::describe(engine::Schema<AnimatedObject>& s) {
  s.field("isRotating", &AnimatedObject::isRotating)
      .field("rotationSpeed", &AnimatedObject::rotationSpeed)
      .field("isMoving", &AnimatedObject::isMoving)
      .field("isPingPong", &AnimatedObject::isPingPong)
      .field("moveDistance", &AnimatedObject::moveDistance)
      .field("speed", &AnimatedObject::speed)
      .field("startPosition", &AnimatedObject::startPosition)
      .field("newPosition", &AnimatedObject::newPosition)
      .field("targetPosition", &AnimatedObject::targetPosition);
}

void AnimatedObject::OnEnable() {
  if (isRotating) OnAnimate.push_back(&AnimatedObject::spin);
  if (!isMoving) return;
  // The track starts wherever the object is now, so re-enabling mid-way shifts it.
  startPosition = transform().position();
  newPosition = targetPosition = startPosition + moveDistance;
  OnAnimate.push_back(&AnimatedObject::slide);
  // Added after slide, so an arrival is noticed in the same frame.
  if (isPingPong) OnAnimate.push_back(&AnimatedObject::turn_around);
}

void AnimatedObject::OnDisable() {
  // Without this, enabling again would add each step a second time.
  OnAnimate.clear();
}

void AnimatedObject::Update() {
  for (AnimationEventHandler step : OnAnimate) (this->*step)();
}

void AnimatedObject::spin() {
  transform().rotate(rotationSpeed, engine::Space::Self);
}

void AnimatedObject::slide() {
  const glm::vec3 here = transform().position();
  const glm::vec3 to_target = targetPosition - here;
  const float remaining = glm::length(to_target);
  const float step = speed * engine::Time::delta_time();
  // Lands exactly on the target when the step would reach or pass it: with 0.05 left and a step of
  // 0.1 it does not overshoot. The zero test keeps the division below from seeing a zero length.
  if (remaining <= step || remaining == 0.0f) {
    transform().set_position(targetPosition);
  } else {
    transform().set_position(here + to_target / remaining * step);
  }
}

void AnimatedObject::turn_around() {
  if (glm::length(transform().position() - targetPosition) >= kArrivedDistance) return;
  // A target equal to the start means that end was just reached, so the far end is next; otherwise
  // the object heads back.
  targetPosition =
      glm::length(targetPosition - startPosition) < kSameEnd ? newPosition : startPosition;
}
