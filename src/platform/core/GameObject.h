#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeSlot.h"

namespace engine {

class Component;
class Transform;
class Scene;
struct TypeInfo;

/// A scene object: a name, a tag, an active flag, a place in the hierarchy and its components.
class GameObject : public Object {
 public:
  /// Creates a detached object with a transform; scenes adopt it with `Scene::add_root`.
  explicit GameObject(std::string name);
  ~GameObject() override;

  /// The object's tag ("" when untagged).
  const std::string& tag() const { return tag_; }
  /// Sets the tag.
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  /// True when the tag equals `tag`.
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  /// The object's own active flag.
  bool active_self() const { return active_self_; }
  /// True when this object and every parent are active.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Shows or hides the object (and with it its children); runs OnEnable / OnDisable.
  void set_active(bool active);
  /// True once `destroy` was called on the object or an ancestor (finds skip it at once).
  bool destroy_pending() const { return destroy_pending_; }

  /// The object's transform (always its first component).
  Transform& transform() const { return *transform_; }
  /// The parent, or nullptr for a root object.
  GameObject* parent() const { return parent_; }
  /// The children in order.
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  /// Child `index`, or nullptr when out of range.
  GameObject* child(int index) const;
  /// The number of children.
  int child_count() const { return static_cast<int>(children_.size()); }
  /// Position among the parent's children (or the scene's roots).
  int sibling_index() const;
  /// The descendant at a slash-separated path of child names ("Panel/Button"), or nullptr.
  GameObject* find_child(std::string_view path) const;
  /// Moves the object under `new_parent` (nullptr: a root of its scene), keeping its world pose.
  void set_parent(GameObject* new_parent, bool keep_world_pose = true);
  /// The scene the object belongs to, or nullptr while detached.
  Scene* scene() const { return scene_; }
  /// The path from the scene root ("Canvas/PausePanel").
  std::string path() const;

  /// Every component, the transform first.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  /// Adds a component of type T (registered or not) and runs its Awake/OnEnable when active.
  template <typename T>
  T& add_component();
  /// Adds a registered component by type name; nullptr when the name is unknown.
  Component* add_component(std::string_view type_name);
  /// First component of type T (or derived), or nullptr.
  template <typename T>
  T* get_component() const;
  /// Every component of type T (or derived) on this object.
  template <typename T>
  std::vector<T*> get_components() const;
  /// First component of type T on this object or a descendant (active ones unless
  /// `include_inactive`).
  template <typename T>
  T* get_component_in_children(bool include_inactive = false) const;
  /// Every component of type T on this object and its descendants.
  template <typename T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  /// First component of type T on this object or an ancestor.
  template <typename T>
  T* get_component_in_parent() const;
  /// First component whose registered type is `type_name` (or derives from it), or nullptr.
  Component* get_component(std::string_view type_name) const;

 private:
  friend class Scene;
  friend class Engine;
  friend class SceneLoader;

  void attach(std::shared_ptr<Component> component, const TypeInfo* type);
  void refresh_active(bool parent_active);
  void apply_active(bool parent_active);
  void set_scene_recursive(Scene* scene);

  std::string tag_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // true only once a scene adopts it
  bool destroy_pending_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

/// Destroys a scene object at the end of the frame; finds skip it at once.
void destroy(GameObject& object);
/// Destroys a component at the end of the frame.
void destroy(Component& component);

template <typename T>
T& GameObject::add_component() {
  auto component = std::make_shared<T>();
  T& ref = *component;
  attach(std::move(component), type_info_of<T>());
  return ref;
}

template <typename T>
T* GameObject::get_component() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->alive()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->alive()) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* own = get_component<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->get_component_in_children<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy_) return out;
  for (T* own : get_components<T>()) out.push_back(own);
  for (const auto& child : children_) {
    for (T* found : child->get_components_in_children<T>(include_inactive)) out.push_back(found);
  }
  return out;
}

template <typename T>
T* GameObject::get_component_in_parent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (T* found = o->get_component<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* Component::get_component() const {
  return game_object().template get_component<T>();
}

}  // namespace engine
