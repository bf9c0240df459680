#pragma once

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Scene fields of the career components may be left empty by a scene (the parking scene reuses the
// limousine without the career panels), so every switch skips an empty reference rather than
// breaking off the handler halfway.
namespace engine {
class Collider;
}

namespace career {

/// True when the collider's object, or the object of the rigid body it moves with, has `tag`
/// (a car may carry its colliders on child objects).
bool body_has_tag(const engine::Collider& collider, std::string_view tag);

/// Shows or hides `object`; nothing when it is empty.
void set_shown(const engine::Ref<engine::GameObject>& object, bool shown);

/// Shows or hides every entry, in index order.
void set_all_shown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown);

/// Switches the first component of type T on `object`; nothing when either is missing.
template <typename T>
void set_enabled(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (!object) return;
  if (T* component = object->get_component<T>()) component->set_enabled(enabled);
}

/// Makes the rigid body of `car` kinematic (held where it stands) or gives it back to the physics.
void set_kinematic(engine::GameObject& car, bool kinematic);
void set_kinematic(const engine::Ref<engine::GameObject>& car, bool kinematic);

/// Master volume from a two-valued sound key: `on_value` gives 1, `off_value` gives 0, any other
/// stored value leaves the volume as it is.
void apply_sound_key(int stored, int on_value, int off_value);

}  // namespace career
