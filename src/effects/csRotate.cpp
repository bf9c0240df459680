/*
 * Adds three configured angles to the object's rotation about its own axes on every update.
 */
#include "effects/csRotate.h"

#include "platform/core/Transform.h"

ENGINE_REGISTER(csRotate);

void csRotate::describe(engine::Schema<csRotate>& s) {
  s.field("XRotateSpeed", &csRotate::XRotateSpeed)
      .field("YRotateSpeed", &csRotate::YRotateSpeed)
      .field("ZRotateSpeed", &csRotate::ZRotateSpeed);
}

void csRotate::Update() {
  // Not scaled by elapsed time: at 2, 60 updates turn 120 degrees.
  transform().rotate({XRotateSpeed, YRotateSpeed, ZRotateSpeed}, engine::Space::Self);
}
