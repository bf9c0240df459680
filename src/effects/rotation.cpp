/*
 * Scales a fixed angular speed by the frame's duration, so a 0.5 second frame turns the object 30
 * degrees.
 */
#include "effects/rotation.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(rotation);

namespace {

constexpr float kDegreesPerSecond = 60.0f;

}  // namespace

void rotation::Update() {
  transform().rotate({0.0f, 0.0f, kDegreesPerSecond * engine::Time::delta_time()},
                     engine::Space::Self);
}
