/*
 * Moves an object by a z step each frame, turns it towards `look`, and swaps two cameras when
 * something tagged Player enters its trigger.
 */
#include "career/Walk.h"

#include "career/SceneSwitch.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

ENGINE_REGISTER(Walk);

void Walk::describe(engine::Schema<Walk>& schema) {
  schema.field("speed", &Walk::speed)
      .field("look", &Walk::look)
      .field("pcam", &Walk::pcam)
      .field("driveCam", &Walk::driveCam);
}

void Walk::Update() {
  // Scaled by the frame time, so at speed 0.5 a 0.02 s frame moves 0.01.
  transform().translate({0.0f, 0.0f, speed * engine::Time::delta_time()});
  if (look) transform().look_at(look->transform().position());
}

void Walk::OnTriggerEnter(engine::Collider& other) {
  if (!career::body_has_tag(other, "Player")) return;
  career::set_enabled<engine::Camera>(pcam, false);
  career::set_enabled<engine::Camera>(driveCam, true);
}
