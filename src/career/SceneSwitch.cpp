/*
 * Small helpers that scene handlers share: they match a collider's tag, show or hide objects, hold
 * a car's body still and set the master volume. They keep no state of their own, and a car without
 * a rigid body is left alone.
 */
#include "career/SceneSwitch.h"

#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace career {

bool body_has_tag(const engine::Collider& collider, std::string_view tag) {
  if (collider.game_object().compare_tag(tag)) return true;
  const engine::Rigidbody* body = collider.attached_rigidbody();
  return body != nullptr && body->game_object().compare_tag(tag);
}

void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

void set_all_shown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) set_shown(object, shown);
}

void set_kinematic(engine::GameObject& car, bool kinematic) {
  if (auto* body = car.get_component<engine::Rigidbody>()) body->set_kinematic(kinematic);
}

void set_kinematic(const engine::Ref<engine::GameObject>& car, bool kinematic) {
  if (car) set_kinematic(*car, kinematic);
}

// If both values are equal, the first test wins and the volume becomes 1.
void apply_sound_key(int stored, int on_value, int off_value) {
  if (stored == on_value) {
    engine::AudioListener::set_volume(1.0f);
  } else if (stored == off_value) {
    engine::AudioListener::set_volume(0.0f);
  }
}

}  // namespace career
