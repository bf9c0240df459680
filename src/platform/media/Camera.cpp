/*
 * Chooses cameras from a scene in two independent ways: rendering compares depths, while main goes
 * by tag and ignores depth.
 */
#include "platform/media/Camera.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace engine {

ENGINE_REGISTER(Camera);
ENGINE_REGISTER(Animator);

Camera* Camera::rendering(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : scene.find_objects_of_type<Camera>()) {
    // The strict comparison keeps the earlier camera on a tie: depths 0, 2, 2 choose the second.
    if (best == nullptr || c->depth > best->depth) best = c;
  }
  return best;
}

Camera* Camera::main(const Scene& scene) {
  for (GameObject* o : scene.find_all_with_tag("MainCamera")) {
    // A tagged object with no camera, or a disabled one, is passed over and the search goes on.
    if (auto* c = o->get_component<Camera>(); c && c->enabled()) return c;
  }
  return nullptr;
}

}  // namespace engine
