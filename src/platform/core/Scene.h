#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

/// A loaded scene: its root objects in file order, its build index and name.
class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
  ~Scene();

  /// The scene's name from the build list.
  const std::string& name() const { return name_; }
  /// The scene's build index (-1 for a scene not in the build list).
  int build_index() const { return build_index_; }
  /// The root objects in order.
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  /// Adopts `object` as the last root (its components wake when the scene is live and it is
  /// active).
  GameObject& add_root(std::shared_ptr<GameObject> object);
  /// Creates an empty active root object.
  GameObject& create_object(std::string name);

  /// The object at a slash-separated path from the roots ("/" prefix optional), active or not.
  GameObject* find_path(std::string_view path) const;
  /// The first active object named `name` (a path when it contains '/'), in scene order.
  GameObject* find(std::string_view name) const;
  /// The first active object with tag `tag`, in scene order.
  GameObject* find_with_tag(std::string_view tag) const;
  /// Every active object with tag `tag`, in scene order.
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  /// The first active and enabled component of type T, in scene order.
  template <typename T>
  T* find_object_of_type() const;
  /// Every active and enabled component of type T, in scene order.
  template <typename T>
  std::vector<T*> find_objects_of_type() const;
  /// Calls `visit` on every live object in scene order (depth first); stop by returning false.
  template <typename F>
  void for_each(F&& visit) const;

 private:
  friend class Engine;
  friend class GameObject;
  template <typename F>
  static bool walk(const GameObject& object, F& visit);

  std::string name_;
  int build_index_;
  bool live_ = false;  // set once the engine has woken the scene
  std::vector<std::shared_ptr<GameObject>> roots_;
};

template <typename F>
bool Scene::walk(const GameObject& object, F& visit) {
  if (object.destroy_pending()) return true;
  if (!visit(const_cast<GameObject&>(object))) return false;
  // Index loop: a visitor may add children while we walk.
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    if (!walk(*object.children()[i], visit)) return false;
  }
  return true;
}

template <typename F>
void Scene::for_each(F&& visit) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (!walk(*roots_[i], visit)) return;
  }
}

template <typename T>
T* Scene::find_object_of_type() const {
  T* found = nullptr;
  for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    for (T* c : o.get_components<T>()) {
      if (c->enabled()) {
        found = c;
        return false;
      }
    }
    return true;
  });
  return found;
}

template <typename T>
std::vector<T*> Scene::find_objects_of_type() const {
  std::vector<T*> out;
  for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    for (T* c : o.get_components<T>()) {
      if (c->enabled()) out.push_back(c);
    }
    return true;
  });
  return out;
}

}  // namespace engine
