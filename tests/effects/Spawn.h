#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace effects::test {

/// Adds an object carrying a T to `scene`, with T's fields set by `setup` before it wakes, as a
/// scene file would set them.
template <typename T>
T& spawn(engine::Scene& scene, const std::string& name, const std::function<void(T&)>& setup = {}) {
  auto object = std::make_shared<engine::GameObject>(name);
  T& component = object->add_component<T>();
  if (setup) setup(component);
  scene.add_root(std::move(object));
  return component;
}

/// A plain active object, for lists of stars and notes.
inline engine::Ref<engine::GameObject> make_object(engine::Scene& scene, const std::string& name) {
  return engine::Ref<engine::GameObject>(&scene.create_object(name));
}

}  // namespace effects::test
