/*
 * Release pauses the source and does not stop it, so a press must choose between unpausing a
 * paused horn and playing it afresh.
 */
#include "career/Car_Horn.h"

#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"

ENGINE_REGISTER(Car_Horn);

void Car_Horn::OnPointerDown(engine::PointerEvent&) {
  auto* horn = get_component<engine::AudioSource>();
  if (horn == nullptr) return;
  if (horn->is_paused()) {
    horn->unpause();
  } else {
    horn->play();
  }
}

void Car_Horn::OnPointerUp(engine::PointerEvent&) {
  if (auto* horn = get_component<engine::AudioSource>()) horn->pause();
}
