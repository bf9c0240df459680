/*
 * Keeps the tree of scene objects consistent: links between parent and child, cached active flags,
 * and components with their owner. Parents and scenes own objects through shared pointers, while
 * the links back up are plain pointers that must be updated in the same step. A change of active
 * state goes from `set_active` or `set_parent` through `apply_active`, which calls the engine for
 * live objects and uses `refresh_active` to rewrite the flags of the subtree. Added components
 * pass through `attach`, and destruction is only queued with the engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) {
  set_name(std::move(name));
  // Wired by hand rather than through `attach`, and stored before any other component, which is
  // what keeps the transform first in the list.
  auto transform = std::make_shared<Transform>();
  transform_ = transform.get();
  transform->owner_ = this;
  transform->type_ = type_info_of<Transform>();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Shared pointers held elsewhere can keep a component alive longer than its object, so its link
  // back is cleared to avoid dangling.
  for (auto& c : components_) c->owner_ = nullptr;
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::sibling_index() const {
  // A detached object without a parent falls back to its own children; it is not among them, so
  // the result is 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// Walks one name at a time and takes the first match without backtracking: with two children named
// "Panel", "Panel/Button" searches only the first. Empty parts are skipped, so "Panel//Button"
// works too, and an empty path returns this object.
GameObject* GameObject::find_child(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name() == part && !c->destroy_pending_) {
        next = c.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name() : name();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A root counts as having an active parent once it is in a scene; a detached one does not.
  const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : scene_ != nullptr;
  // Under an inactive parent the effective state stays false either way, so only the own flag
  // changes and no hooks run.
  if (active_in_hierarchy_ == (active && parent_active)) return;
  apply_active(parent_active);
}

// Wakes a subtree of the live scene that becomes active, or puts it to sleep before it goes
// inactive, so that its hooks see the state they are about.
void GameObject::apply_active(bool parent_active) {
  const bool now = active_self_ && parent_active;
  Engine* engine = Engine::exists() ? &Engine::current() : nullptr;
  // With no effective change, no engine or an object that is not live, only the flags are brought
  // up to date.
  if (now == active_in_hierarchy_ || engine == nullptr || !engine->live(*this)) {
    refresh_active(parent_active);
  } else if (now) {
    refresh_active(parent_active);
    engine->activate_tree(*this);
  } else {
    engine->deactivate_tree(*this);
    refresh_active(parent_active);
  }
}

void GameObject::refresh_active(bool parent_active) {
  const bool was = active_in_hierarchy_;
  // Must be set before the children are visited, as each child receives it as its parent's state.
  active_in_hierarchy_ = active_self_ && parent_active;
  // Only started components are on the frame lists; the rest join when they start.
  if (was != active_in_hierarchy_ && Engine::exists()) {
    for (auto& c : components_) {
      if (c->started_) Engine::current().relist(*c);
    }
  }
  for (auto& c : children_) c->refresh_active(active_in_hierarchy_);
}

void GameObject::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world_pose) {
  if (new_parent == parent_ || new_parent == this) return;
  for (GameObject* p = new_parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before relinking, because the same local pose means another world pose under the new
  // parent.
  const glm::vec3 world_pos = transform().position();
  const glm::quat world_rot = transform().rotation();
  // Holds the object while it is in neither list; the old list may have had the last owning
  // pointer.
  std::shared_ptr<GameObject> self = std::static_pointer_cast<GameObject>(shared_from_this());
  auto& old_list = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(old_list, self);
  parent_ = new_parent;
  if (new_parent) {
    new_parent->children_.push_back(self);
  } else if (scene_) {
    scene_->roots_.push_back(self);
  }
  if (keep_world_pose) {
    transform().set_position(world_pos);
    transform().set_rotation(world_rot);
  }
  transform().note_moved();
  // Comes last, so that hooks run by a change of active state find the object in its new place
  // with its final pose.
  apply_active(new_parent ? new_parent->active_in_hierarchy_ : scene_ != nullptr);
}

void GameObject::attach(std::shared_ptr<Component> component, const TypeInfo* type) {
  component->owner_ = this;
  // A null `type`, as passed by the lookup by name, keeps the type the component already has.
  if (type != nullptr) component->type_ = type;
  if (component->type_ != nullptr) {
    for (const auto& f : component->type_->fields) f.label(*component);
  }
  // Taken before the move, which leaves `component` empty. The engine is told last, once owner,
  // labels and list entry are in place.
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (Engine::exists() && Engine::current().live(*this)) Engine::current().on_component_added(ref);
}

Component* GameObject::add_component(std::string_view type_name) {
  auto component = Registry::instance().create(type_name);
  if (!component) return nullptr;
  Component* raw = component.get();
  attach(std::move(component), nullptr);
  return raw;
}

Component* GameObject::get_component(std::string_view type_name) const {
  const TypeInfo* wanted = Registry::instance().find(type_name);
  if (wanted == nullptr) return nullptr;
  for (const auto& c : components_) {
    // Dead components can still be in the list, so they are passed over.
    if (c->alive() && wanted->is_instance(*c)) return c.get();
  }
  return nullptr;
}

void destroy(GameObject& object) {
  if (object.destroy_pending()) return;
  if (Engine::exists()) {
    // Hands over a shared pointer, so the queue can keep the object alive until it is processed.
    // Without an engine the call does nothing.
    Engine::current().queue_destroy(object.shared_from_this());
  }
}

void destroy(Component& component) {
  if (!component.attached() || !Engine::exists()) return;
  Engine::current().queue_destroy(component.shared_from_this());
}

}  // namespace engine
