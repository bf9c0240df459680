/*
 * Keeps a scene's root objects and answers lookups by path, name or tag. find_path follows names
 * down from the roots and accepts inactive objects, while the name and tag lookups walk the tree
 * depth first and keep only active ones. The pointers returned do not own their objects; the
 * shared_ptr in the tree does.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::add_root(std::shared_ptr<GameObject> object) {
  GameObject& ref = *object;
  ref.parent_ = nullptr;
  // Parent and scene links are set before the object is stored or adopted, so that the engine
  // already finds them in place when it takes over the tree.
  ref.set_scene_recursive(this);
  roots_.push_back(std::move(object));
  if (live_ && Engine::exists()) {
    Engine::current().adopt_tree(ref);
  } else {
    ref.refresh_active(true);
  }
  return ref;
}

GameObject& Scene::create_object(std::string name) {
  return add_root(std::make_shared<GameObject>(std::move(name)));
}

GameObject* Scene::find_path(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroy_pending() || root->name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names can repeat, so a root that lacks the rest of the path does not end the search:
    // with two roots A of which only the second holds B, "A/B" is found under the second.
    if (GameObject* found = root->find_child(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view name) const {
  // "/Player" can match only a root, whereas "Player" can match at any depth.
  if (name.find('/') != std::string_view::npos) {
    GameObject* o = find_path(name);
    return (o && o->active_in_hierarchy()) ? o : nullptr;
  }
  GameObject* found = nullptr;
  for_each([&](GameObject& o) {
    if (o.active_in_hierarchy() && o.name() == name) {
      found = &o;
      return false;
    }
    return true;
  });
  return found;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  GameObject* found = nullptr;
  for_each([&](GameObject& o) {
    if (o.active_in_hierarchy() && o.tag() == tag) {
      found = &o;
      return false;
    }
    return true;
  });
  return found;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for_each([&](GameObject& o) {
    if (o.active_in_hierarchy() && o.tag() == tag) out.push_back(&o);
    return true;
  });
  return out;
}

}  // namespace engine
