/*
 * Turns JSON scene and prefab documents into object trees. Scene loading and prefab instancing
 * both give a `Build` their nodes: it creates each object, then applies the node's tag, transform,
 * components, children and overrides, recursing through children and nested prefabs. References
 * that need the finished tree are queued in `deferred` and looked up by `resolve`, so `resolve`
 * has to run after the objects are made. Parsed prefab files stay in a process-wide cache, while
 * all other state lasts for one build.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

using nlohmann::json;

// Parsed prefab documents by asset path. A `std::map` keeps its elements in place when others are
// added, which `prefab_json` relies on: it hands out references that must survive the loading of
// nested prefabs.
std::map<std::string, json>& prefab_cache() {
  static std::map<std::string, json> cache;
  return cache;
}

// Far deeper than any scene is built, and far too shallow to run out of stack on the way down
// (or on the way back when the objects are freed).
constexpr int kMaxDepth = 100;

// The members of one object node, found in one pass over its keys.
struct NodeMembers {
  // Null means the key is absent. A key written as JSON null still gives a pointer, so it fails
  // the later type check instead of counting as left out. The pointers refer into the parsed node,
  // which must outlive them.
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* prefab = nullptr;
  const json* overrides = nullptr;
  const std::string* unknown = nullptr;  // the first key that is none of these
};

// Pairs each accepted key with the member that receives it. A new key needs an entry here as well
// as a member, or `apply` rejects it as unknown.
constexpr std::pair<std::string_view, const json * NodeMembers::*> kNodeKeys[] = {
    {"name", &NodeMembers::name},
    {"tag", &NodeMembers::tag},
    {"active", &NodeMembers::active},
    {"position", &NodeMembers::position},
    {"rotation", &NodeMembers::rotation},
    {"scale", &NodeMembers::scale},
    {"components", &NodeMembers::components},
    {"children", &NodeMembers::children},
    {"prefab", &NodeMembers::prefab},
    {"overrides", &NodeMembers::overrides}};

// Takes JSON objects only, because `it.key()` throws on arrays and plain values; callers check the
// node first. An unknown key is merely recorded here, since the caller has the position needed for
// the error.
NodeMembers members_of(const json& node) {
  NodeMembers m;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    auto known = std::find_if(std::begin(kNodeKeys), std::end(kNodeKeys),
                              [&](const auto& k) { return k.first == key; });
    if (known != std::end(kNodeKeys)) {
      m.*(known->second) = &*it;
    } else if (m.unknown == nullptr) {
      m.unknown = &key;
    }
  }
  return m;
}

}  // namespace

// The state of one load or instantiation. Prefabs nested at any level share it, so the depth count
// and the cycle check run across file boundaries.
struct SceneLoader::Build {
  Scene& scene;
  std::vector<std::function<void()>> deferred;
  std::vector<std::string> prefab_stack;
  LoadContext::FieldReads field_reads;
  int depth = 0;  // children levels below the outermost object, prefab contents included

  // Named at the outermost object: the full position of the deepest one would run for pages.
  [[noreturn]] static void too_deep(const LoadContext& at) {
    const std::string pointer = at.position();
    // Keeps the first two parts of the position: in "/objects/12/children/0" the slashes after the
    // leading one are at 8 and 11, which leaves "/objects/12". With no further slash `find` gives
    // npos and the whole string stays.
    const std::size_t second = pointer.find('/', pointer.find('/', 1) + 1);
    throw LoadError(at.file_name(), pointer.substr(0, second),
                    "objects nested more than " + std::to_string(kMaxDepth) + " deep");
  }

  // The context points at this Build's own vectors, so neither it nor a queued fix that uses it
  // may outlive the Build. `owner` is not set here; `fields` and `from_prefab` fill it in.
  LoadContext context(const std::string& file, const std::string& pointer, GameObject* root) {
    LoadContext ctx;
    ctx.file = file;
    ctx.pointer = pointer;
    ctx.root = root;
    ctx.scene = &scene;
    ctx.deferred = &deferred;
    ctx.field_reads = &field_reads;
    return ctx;
  }

  const json& prefab_json(const std::string& path, const LoadContext& ctx) {
    auto& cache = prefab_cache();
    auto it = cache.find(path);
    if (it == cache.end()) {
      std::string file;
      try {
        // A path that cannot be resolved is reported at the place that names the prefab. Errors
        // inside the prefab file carry that file's name instead.
        file = Assets::file_for(path, ".json");
      } catch (const std::exception& e) {
        ctx.fail(e.what());
      }
      json doc = read_json_file(file);
      if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
        throw LoadError(file, "", "a prefab file holds one \"object\"");
      }
      // Stored only after the checks above, so a malformed file is never cached and is read again
      // on the next request.
      it = cache.emplace(path, std::move(doc)).first;
    }
    return it->second["object"];
  }

  // Creates the object of `node` (with its prefab, if any); `root` anchors relative paths.
  std::shared_ptr<GameObject> make(const json& node, const LoadContext& at, GameObject* root) {
    if (!node.is_object()) at.fail("expected an object");
    const NodeMembers m = members_of(node);
    // The prefab is built complete, with its own components, children and overrides, before this
    // node's members are applied. Values in the node therefore win over those in the prefab.
    std::shared_ptr<GameObject> object = m.prefab ? from_prefab(m, at) : plain(m, at);
    apply(*object, m, at, root);
    return object;
  }

  static std::shared_ptr<GameObject> plain(const NodeMembers& m, const LoadContext& at) {
    if (m.name == nullptr || !m.name->is_string()) at.fail("an object needs a \"name\"");
    return std::make_shared<GameObject>(m.name->get<std::string>());
  }

  std::shared_ptr<GameObject> from_prefab(const NodeMembers& m, const LoadContext& at) {
    if (!m.prefab->is_string()) at.at("prefab").fail("expected a prefab path");
    const std::string path = m.prefab->get<std::string>();
    // The stack holds only the prefabs being expanded now, so two siblings may use the same one.
    // If A contains B and B contains A, the stack is A, B when A comes up again, and the message
    // reads "A -> B -> A".
    if (std::find(prefab_stack.begin(), prefab_stack.end(), path) != prefab_stack.end()) {
      std::string chain;
      for (const auto& p : prefab_stack) chain += p + " -> ";
      at.at("prefab").fail("prefab cycle: " + chain + path);
    }
    const json& prefab = prefab_json(path, at.at("prefab"));
    prefab_stack.push_back(path);
    LoadContext inner = context(Assets::file_for(path, ".json"), "/object", at.root);
    inner.owner = at.owner;
    // A prefab's own references are relative to its instance root, which `make` creates first.
    std::shared_ptr<GameObject> object = make_prefab_root(prefab, inner);
    prefab_stack.pop_back();
    return object;
  }

  // Differs from `make` in passing the new object itself as `root`, so plain paths inside the
  // prefab start at this instance and two instances do not find each other's children.
  std::shared_ptr<GameObject> make_prefab_root(const json& node, const LoadContext& at) {
    if (!node.is_object()) at.fail("expected an object");
    const NodeMembers m = members_of(node);
    std::shared_ptr<GameObject> object = m.prefab ? from_prefab(m, at) : plain(m, at);
    apply(*object, m, at, object.get());
    return object;
  }

  void apply(GameObject& object, const NodeMembers& m, const LoadContext& at, GameObject* root) {
    if (m.unknown != nullptr) at.at(*m.unknown).fail("unknown key '" + *m.unknown + "'");
    // A plain object was named when made; a prefab instance takes its name from the node.
    if (m.name && m.prefab) {
      if (!m.name->is_string()) at.at("name").fail("expected a string");
      object.set_name(m.name->get<std::string>());
    }
    if (m.tag) {
      if (!m.tag->is_string()) at.at("tag").fail("expected a string");
      object.set_tag(m.tag->get<std::string>());
    }
    if (m.active) {
      if (!m.active->is_boolean()) at.at("active").fail("expected true or false");
      object.active_self_ = m.active->get<bool>();
    }
    Transform& t = object.transform();
    if (m.position) t.set_local_position(codec_detail::json_vec<3>(*m.position, at.at("position")));
    if (m.rotation) {
      t.set_local_euler_angles(codec_detail::json_vec<3>(*m.rotation, at.at("rotation")));
    }
    if (m.scale) t.set_local_scale(codec_detail::json_vec<3>(*m.scale, at.at("scale")));
    if (m.components) components(object, *m.components, at.at("components"), root);
    if (m.children) children(object, *m.children, at.at("children"), root);
    // Has to come after components and children: an override can then reach children this same
    // node has just added, as well as those from the prefab.
    if (m.overrides) overrides(object, *m.overrides, at.at("overrides"), root);
  }

  void components(GameObject& object, const json& list, const LoadContext& at, GameObject* root) {
    if (!list.is_array()) at.fail("expected an array of components");
    std::vector<const Component*> matched;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const LoadContext ctx = at.at(i);
      const json& entry = list[i];
      // An entry that is not an object is treated like one without a type, so both end in the same
      // error.
      const auto type_it = entry.is_object() ? entry.find("type") : entry.end();
      if (type_it == entry.end() || !type_it->is_string()) ctx.fail("a component needs a \"type\"");
      const std::string& type = type_it->get_ref<const std::string&>();
      const TypeInfo* info = Registry::instance().find(type);
      if (info == nullptr) ctx.at("type").fail("unknown component type '" + type + "'");
      Component* component = existing(object, *info, matched);
      if (component == nullptr) {
        // The registry leaves `factory` empty for component types that are abstract or have no
        // default constructor. Such a type can still be named here if the object already has a
        // component of it.
        if (!info->factory) ctx.at("type").fail("'" + type + "' cannot be created from a file");
        component = object.add_component(type);
      }
      // Each component is claimed by one entry at most. If a prefab has two components of a type
      // and the instance lists three, the first two entries change the existing ones in order and
      // the third adds a new one.
      matched.push_back(component);
      fields(*component, *info, entry, ctx, object, root);
    }
  }

  // A prefab instance's entry of a type the prefab already has overrides that component.
  static Component* existing(GameObject& object, const TypeInfo& info,
                             const std::vector<const Component*>& matched) {
    for (const auto& c : object.components()) {
      // Compares the address of the type's registry entry, so a component of a derived type does
      // not match an entry naming its base.
      if (c->type_info() == &info &&
          std::find(matched.begin(), matched.end(), c.get()) == matched.end()) {
        return c.get();
      }
    }
    return nullptr;
  }

  void fields(Component& component, const TypeInfo& info, const json& entry, const LoadContext& at,
              GameObject& object, GameObject* root) {
    // The JSON object iterates its keys in sorted order, not file order, so no field may depend on
    // another having been loaded first.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      LoadContext ctx = at.at(key);
      // `resolve_object` starts from these two: `owner` for "." and paths beginning "./" or "../",
      // `root` for plain paths.
      ctx.owner = &object;
      ctx.root = root;
      if (key == "enabled") {
        if (!it->is_boolean()) ctx.fail("expected true or false");
        component.enabled_ = it->get<bool>();
        continue;
      }
      const FieldInfo* field = info.field(key);
      if (field == nullptr) ctx.fail("'" + info.name + "' has no field '" + key + "'");
      field->load(component, *it, ctx);
    }
    // Runs after loading because the elements of a Ref array exist only then. It covers fields the
    // entry left out too, so using an empty Ref still names its field in the error.
    for (const auto& f : info.fields) f.label(component);
  }

  void children(GameObject& object, const json& list, const LoadContext& at, GameObject* root) {
    if (!list.is_array()) at.fail("expected an array of objects");
    // Level 100 is accepted and level 101 throws. `Up` lowers the count on leaving, so only
    // nesting adds up, not the number of siblings.
    if (++depth > kMaxDepth) too_deep(at);
    struct Up {
      int& depth;
      ~Up() { --depth; }
    } up{depth};
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::shared_ptr<GameObject> child = make(list[i], at.at(i), root);
      // The child's whole subtree is built before it gets its parent, so a "../" path cannot be
      // followed during loading and has to wait for `resolve`.
      child->parent_ = &object;
      object.children_.push_back(std::move(child));
    }
  }

  void overrides(GameObject& object, const json& map, const LoadContext& at, GameObject* root) {
    if (!map.is_object()) at.fail("expected an object of child paths");
    for (auto it = map.begin(); it != map.end(); ++it) {
      const LoadContext ctx = at.at(it.key());
      GameObject* target = object.find_child(it.key());
      if (target == nullptr) ctx.fail("the prefab has no child '" + it.key() + "'");
      // A value that is not an object gets empty members, because `members_of` cannot read it; the
      // next check then reports it.
      const NodeMembers m = it->is_object() ? members_of(*it) : NodeMembers{};
      if (!it->is_object() || m.prefab || m.overrides) {
        ctx.fail("an override sets name, tag, active, transform, components or children");
      }
      // `root` is that of the node holding the overrides, so references written here are relative
      // to that file's tree, not to the prefab instance being changed.
      apply(*target, m, ctx, root);
    }
  }

  // A fix must not queue another one: growing the vector would invalidate the loop that is running
  // over it.
  void resolve() {
    // Fixes may fail; each throws its own LoadError naming the field.
    for (auto& fix : deferred) fix();
    deferred.clear();
  }
};

GameObject& LoadContext::resolve_object(std::string_view path) const {
  GameObject* found = nullptr;
  if (path == ".") {
    found = owner;
  } else if (path.starts_with("./") || path.starts_with("../")) {
    GameObject* at = owner;
    while (at != nullptr && !path.empty()) {
      // Takes one part at a time. From the owner, "../Door/Handle" goes to the parent, then to its
      // child "Door", then to "Handle". Going above a root object gives null, which ends the walk
      // and fails below.
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (part == ".") continue;
      if (part == "..") {
        at = at->parent();
      } else {
        at = at->find_child(part);
      }
    }
    found = at;
  } else if (path.starts_with("/") || root == nullptr) {
    // Objects written directly in a scene file have no `root`, so their plain paths start at the
    // scene's roots, with or without the leading slash.
    found = scene ? scene->find_path(path) : nullptr;
  } else {
    found = root->find_child(path);
  }
  if (found == nullptr) fail("no object at '" + std::string(path) + "'");
  return *found;
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& asset_path, const std::string& name,
                                         int build_index) {
  const std::string file = Assets::file_for(asset_path, "");
  const json doc = read_json_file(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    throw LoadError(file, "", "a scene file holds an \"objects\" array");
  }
  auto scene = std::make_unique<Scene>(name, build_index);
  Build build{*scene, {}, {}, {}};
  const LoadContext at = build.context(file, "/objects", nullptr);
  const json& objects = doc["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    scene->add_root(build.make(objects[i], at.at(i), nullptr));
  }
  // Waits until every root is in the scene, so an object can refer to one that appears later in
  // the file.
  build.resolve();
  return scene;
}

GameObject& SceneLoader::instantiate(const std::string& prefab_path, Scene& scene,
                                     GameObject* parent) {
  Build build{scene, {}, {}, {}};
  // A one-key node sends the request through the same path as a prefab named in a scene file. With
  // no other members, the instance keeps the prefab's own name and transform.
  const json node = {{"prefab", prefab_path}};
  const LoadContext at = build.context("(instantiate)", "", nullptr);
  std::shared_ptr<GameObject> object = build.make(node, at, nullptr);
  // Runs before the instance joins the scene: a reference that fails throws while the scene is
  // untouched, and components that wake on joining find their references set. Paths from the
  // scene's roots therefore see only objects already there, not this instance.
  build.resolve();
  // Taken before the pointer is moved away; the scene then keeps the object alive for the caller.
  GameObject& ref = *object;
  if (parent != nullptr) {
    scene.add_root(std::move(object));
    ref.set_parent(parent, false);
  } else {
    scene.add_root(std::move(object));
  }
  return ref;
}

// The next use of a prefab reads its file again. Must not be called during a build, which holds
// references into the cached documents.
void SceneLoader::clear_cache() {
  prefab_cache().clear();
}

}  // namespace engine
