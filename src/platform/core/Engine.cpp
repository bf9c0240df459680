/*
 * Drives the program one frame at a time and owns the loaded scene, the subsystems and the queues
 * between the steps of a frame. Much of the work that hooks ask for is put off: a first Start
 * waits in starts_, a destroy waits in destroy_queue_ for the end of the frame, and a scene
 * request waits in pending_load_ for the next frame. starts_ and moved_ hold plain pointers, so
 * entries must be dropped before their targets are freed. Component hooks run through guard, which
 * logs a standard exception and lets the frame go on.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr float kMaxFrameTime = 1.0f / 3.0f;
constexpr float kFixedStep = 0.02f;
constexpr int kMaxStepsPerFrame = 20;
constexpr int kMaxStartPasses = 8;

// Lower order runs first and a component without a type counts as 0, so order -10 precedes it.
// Equal orders fall back to the key, which rises as components are listed.
bool runs_before(const Component* a, const Component* b) {
  const int oa = a->type_info() ? a->type_info()->order : 0;
  const int ob = b->type_info() ? b->type_info()->order : 0;
  if (oa != ob) return oa < ob;
  return a->order_key() < b->order_key();
}

}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineConfig config) {
  if (current_ != nullptr) throw std::logic_error("only one engine may exist at a time");
  // Set before the factories run, so a subsystem under construction can already call current().
  current_ = this;
  Registry::instance().reset_statics();
  Assets::clear();
  scene_ = std::make_unique<Scene>("", -1);
  scene_->live_ = true;
  for (const auto& factory : subsystem_factories()) {
    subsystems_.push_back(factory(*this));
    add_hooks(subsystems_.back().get());
  }
  try {
    // A failed load is logged and leaves build_list_ as it was constructed; the engine still
    // starts.
    build_list_ = BuildList::load(config.build_list);
  } catch (const std::exception& e) {
    log_error("{}", e.what());
  }
}

Engine::~Engine() {
  // Unloading calls scene_unloading on the hooks, and hooks_ points into subsystems_, so the scene
  // goes first, then the pointers, then their owners. current_ stays set meanwhile, because
  // teardown hooks may ask for the engine.
  unload_scene();
  take_moved();
  hooks_.clear();
  subsystems_.clear();
  current_ = nullptr;
}

std::vector<Engine::SubsystemFactory>& Engine::subsystem_factories() {
  // A function-local static is built on first use, so factories can be registered during static
  // initialization whatever the order of the source files.
  static std::vector<SubsystemFactory> factories;
  return factories;
}

void Engine::add_subsystem_factory(SubsystemFactory factory) {
  subsystem_factories().push_back(std::move(factory));
}

Engine& Engine::current() {
  if (current_ == nullptr) throw std::logic_error("no engine is running");
  return *current_;
}

bool Engine::exists() {
  return current_ != nullptr;
}

void Engine::add_hooks(FrameHooks* hooks) {
  if (hooks && std::find(hooks_.begin(), hooks_.end(), hooks) == hooks_.end())
    hooks_.push_back(hooks);
}

void Engine::remove_hooks(FrameHooks* hooks) {
  std::erase(hooks_, hooks);
}

bool Engine::live(const GameObject& object) const {
  return scene_ && object.scene() == scene_.get() && scene_->live_;
}

void Engine::report(Component& component, const char* hook, const std::exception& error) {
  log_error("{} on '{}' ({}): {}", component.type_name(), component.name(), hook, error.what());
}

// ---- the frame ----

void Engine::frame(float unscaled_dt) {
  // The negated comparison also catches NaN, which would otherwise spread into the running time
  // totals for good.
  if (!(unscaled_dt >= 0.0f)) unscaled_dt = 0.0f;
  ++frame_count;
  unscaled_delta_time = unscaled_dt;
  // Only scaled time is capped: after a 2 s stall at time scale 1, delta_time is about 0.333 while
  // unscaled_delta_time stays 2.
  delta_time = std::min(unscaled_dt, kMaxFrameTime) * time_scale;
  scaled_time += delta_time;
  unscaled_time += unscaled_dt;

  apply_pending_load();
  run_input();
  run_starts();
  // A scene being left is over: only its leaving sequence runs until the next scene loads.
  if (!scene_left()) run_physics();
  // scene_left() is asked again before each step because a hook may leave the scene midway: a load
  // requested in Update already skips LateUpdate in the same frame.
  if (!scene_left()) run_updates(updates_, "Update");
  sequences_.run();
  if (!scene_left()) run_updates(late_updates_, "LateUpdate");
  for (FrameHooks* h : hooks_) h->end_frame(unscaled_dt);
  end_of_frame();
}

void Engine::run_starts() {
  // A Start may enable or create components that queue their own Start; these go into the emptied
  // starts_ and run in the next pass. After eight passes the rest waits for the next frame, so an
  // endless chain cannot hang this one.
  for (int pass = 0; pass < kMaxStartPasses && !starts_.empty(); ++pass) {
    std::vector<Component*> batch;
    batch.swap(starts_);
    std::stable_sort(batch.begin(), batch.end(), runs_before);
    for (Component* c : batch) {
      // Cleared before the checks, so a component skipped here because it is disabled can be
      // queued again when it is next enabled.
      c->start_queued_ = false;
      if (!c->alive() || c->started_ || !c->is_active_and_enabled()) continue;
      c->started_ = true;
      guard(*c, "Start", [c] { c->Start(); });
      // relist admits only started components, so this is where a new one first joins the lists,
      // ahead of this frame's updates.
      relist(*c);
    }
  }
}

void Engine::run_physics() {
  physics_accumulator_ += delta_time;
  int steps = 0;
  // Whole steps are taken and the remainder carries over: 0.05 s gives two steps and leaves 0.01.
  // The small tolerance keeps float rounding from delaying a step that is due.
  while (physics_accumulator_ >= kFixedStep - 1e-7f && steps < kMaxStepsPerFrame) {
    physics_accumulator_ -= kFixedStep;
    ++steps;
    in_fixed_step = true;
    for (FrameHooks* h : hooks_) h->fixed_step();
    in_fixed_step = false;
  }
  // Drops the backlog at the limit, so slow physics cannot pile up ever more steps. At time scale
  // 3, a frame capped at 1/3 s asks for 1.0 s; 20 steps cover 0.4 and the other 0.6 is discarded.
  if (steps == kMaxStepsPerFrame) physics_accumulator_ = 0.0f;
}

void Engine::run_updates(PhaseList& list, const char* hook) {
  const bool late = &list == &late_updates_;
  list.run([this, hook, late](Component& c) {
    if (late) {
      guard(c, hook, [&c] { c.LateUpdate(); });
    } else {
      guard(c, hook, [&c] { c.Update(); });
    }
  });
}

void Engine::relist(Component& c) {
  if (c.type_ == nullptr) return;
  // Membership is worked out afresh from the current flags, so callers must change the flags first
  // and call relist afterwards.
  const bool can_run =
      c.started_ && c.enabled_ && c.owner_ != nullptr && c.owner_->active_in_hierarchy_;
  if (c.type_->has_update) can_run ? updates_.join(c) : updates_.leave(c);
  if (c.type_->has_late_update) can_run ? late_updates_.join(c) : late_updates_.leave(c);
}

void Engine::unlist(Component& c) {
  updates_.leave(c);
  late_updates_.leave(c);
}

void Engine::end_of_frame() {
  // Destroying may queue more destroys (OnDestroy handlers); keep going until none are left.
  while (!destroy_queue_.empty()) {
    std::vector<std::shared_ptr<Object>> batch;
    batch.swap(destroy_queue_);
    for (auto& target : batch) {
      if (auto* object = dynamic_cast<GameObject*>(target.get())) {
        // An object may already be dead here, for instance a child whose parent came earlier in
        // the batch.
        if (object->alive()) destroy_now(*object);
      } else if (auto* component = dynamic_cast<Component*>(target.get())) {
        // Components are not checked for duplicates when queued; a second entry, or one whose
        // object has just been destroyed, is found detached and skipped.
        if (!component->attached()) continue;
        GameObject& owner = component->game_object();
        if (component->awoken_ && component->enabled_ && owner.active_in_hierarchy()) {
          guard(*component, "OnDisable", [component] { component->OnDisable(); });
        }
        if (component->awoken_)
          guard(*component, "OnDestroy", [component] { component->OnDestroy(); });
        on_component_removed(*component);
        std::erase_if(owner.components_,
                      [component](const auto& c) { return c.get() == component; });
      }
    }
    // Must run while batch still owns the targets, because purge_lists reads owner_ through the
    // plain pointers in starts_.
    purge_lists();
  }
}

// ---- component lifetime ----

void Engine::queue_destroy(std::shared_ptr<Object> target) {
  if (auto* object = dynamic_cast<GameObject*>(target.get())) {
    if (object->destroy_pending_) return;
    object->destroy_pending_ = true;
    if (live(*object)) {
      for (FrameHooks* h : hooks_) h->destroy_queued(*object);
    }
  }
  if (dynamic_cast<Transform*>(target.get()) != nullptr)
    return;  // a transform goes with its object
  destroy_queue_.push_back(std::move(target));
}

void Engine::destroy_now(GameObject& object) {
  // Comes before the active flag is cleared below, since deactivate_tree returns at once for an
  // inactive object and OnDisable would be lost.
  if (object.active_in_hierarchy()) deactivate_tree(object);
  detach_tree(object);
  // Holds the object alive after its parent or scene lets go of it, so the writes at the end still
  // have a target.
  std::shared_ptr<GameObject> keep =
      std::static_pointer_cast<GameObject>(object.shared_from_this());
  if (object.parent_ != nullptr) {
    std::erase(object.parent_->children_, keep);
  } else if (object.scene_ != nullptr) {
    std::erase(object.scene_->roots_, keep);
  }
  object.parent_ = nullptr;
  object.active_in_hierarchy_ = false;
}

void Engine::detach_tree(GameObject& object) {
  // OnDestroy runs on this object and then its whole subtree before this object's components are
  // detached, so a handler in a child can still reach the components of its ancestors.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) detach_tree(*object.children_[i]);
  for (auto& c : object.components_) {
    if (c->attached()) on_component_removed(*c);
  }
  object.mark_dead();
  object.destroy_pending_ = true;
}

void Engine::on_component_removed(Component& component) {
  sequences_.stop_all(component);
  sequences_.cancel_invoke(component, {});
  // The name is copied while owner_ is still set; Component::name() returns this copy from then
  // on.
  component.last_name_ = component.owner_ ? component.owner_->name() : component.last_name_;
  component.owner_ = nullptr;
  component.mark_dead();
  unlist(component);
}

void Engine::purge_lists() {
  std::erase_if(starts_, [](Component* c) { return c->owner_ == nullptr; });
}

void Engine::on_component_added(Component& component) {
  component.order_key_ = next_order_key_++;
  if (component.owner_->active_in_hierarchy()) wake(component);
}

// Scene order: creation order in the live scene breaks ties of execution order.
void Engine::list_tree(GameObject& object) {
  // Numbers an object's components before those of its children: starting from key 10, two
  // components get 10 and 11, and the first child's component gets 12.
  for (auto& c : object.components_) c->order_key_ = next_order_key_++;
  for (auto& child : object.children_) list_tree(*child);
}

void Engine::adopt_tree(GameObject& object) {
  list_tree(object);
  object.refresh_active(object.parent_ ? object.parent_->active_in_hierarchy_ : true);
  if (object.active_in_hierarchy()) activate_tree(object);
}

void Engine::wake(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    c.awoken_ = true;
    guard(c, "Awake", [&c] { c.Awake(); });
  }
  // Checked after Awake, which may have disabled the component or hidden its object.
  if (c.enabled_ && c.attached() && c.owner_->active_in_hierarchy()) on_component_enabled(c);
}

void Engine::on_component_enabled(Component& c) {
  guard(c, "OnEnable", [&c] { c.OnEnable(); });
  if (!c.started_ && !c.start_queued_ && c.attached()) {
    c.start_queued_ = true;
    starts_.push_back(&c);
  }
}

void Engine::activate_tree(GameObject& object) {
  if (!object.active_in_hierarchy() || !object.alive()) return;
  // Index loops: Awake and OnEnable may add components or children, or hide this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.active_in_hierarchy()) return;
    Component& c = *object.components_[i];
    if (c.attached()) wake(c);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.active_in_hierarchy()) return;
    activate_tree(*object.children_[i]);
  }
}

void Engine::deactivate_tree(GameObject& object) {
  if (!object.active_in_hierarchy()) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.attached()) continue;
    if (c.awoken_ && c.enabled_) guard(c, "OnDisable", [&c] { c.OnDisable(); });
    // Stops sequences even on disabled components. Delayed calls are not cancelled here; that
    // happens in on_component_removed.
    sequences_.stop_all(c);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) deactivate_tree(*object.children_[i]);
}

// ---- moves ----

void Engine::transform_moved(Transform& transform) {
  if (!live(transform.game_object())) return;
  transform.moved_listed_ = true;
  moved_.push_back(&transform);
}

std::vector<Transform*> Engine::take_moved() {
  std::vector<Transform*> out;
  out.swap(moved_);
  for (Transform* t : out) t->moved_listed_ = false;
  return out;
}

void Engine::forget_moved(Transform& transform) {
  std::erase(moved_, &transform);
  transform.moved_listed_ = false;
}

// ---- scenes ----

void Engine::request_load(int build_index) {
  const BuildList::Entry* entry = build_list_.by_index(build_index);
  // An unknown index changes nothing else: the scene runs on and an earlier pending request stays
  // in place.
  if (entry == nullptr) {
    log_error("no scene with build index {} in the build list", build_index);
    return;
  }
  pending_load_ = entry;
  leave_scene();
}

void Engine::request_load(std::string_view name) {
  const BuildList::Entry* entry = build_list_.by_name(name);
  if (entry == nullptr) {
    log_error("no scene named '{}' in the build list", name);
    return;
  }
  pending_load_ = entry;
  leave_scene();
}

bool Engine::apply_pending_load() {
  if (pending_load_ == nullptr) return true;
  const BuildList::Entry entry = *pending_load_;
  // Cleared before loading, because an Awake in the new scene may request another load; clearing
  // afterwards would wipe that request. It also means a failed load is not retried each frame.
  pending_load_ = nullptr;
  try {
    load_scene_file_now(entry.file, entry.index);
    return true;
  } catch (const std::exception& e) {
    // The scene stays: let what is left of it run on rather than stand still for good.
    sequences_.scene_loaded();
    return false;
  }
}

void Engine::load_scene_file_now(const std::string& asset_path, int build_index) {
  std::unique_ptr<Scene> fresh;
  try {
    std::string name = asset_path;
    if (const BuildList::Entry* entry = build_list_.by_index(build_index)) name = entry->name;
    // The new scene is built completely before the old one is unloaded, so a failure here has
    // nothing to undo.
    fresh = SceneLoader::load(asset_path, name, build_index);
    last_load_error_.clear();
  } catch (const std::exception& e) {
    // A broken scene file keeps the current scene running rather than leaving nothing.
    last_load_error_ = e.what();
    log_error("scene not loaded: {}", e.what());
    throw;
  }
  unload_scene();
  scene_ = std::move(fresh);
  wake_scene();
}

void Engine::unload_scene() {
  if (!scene_) return;
  for (FrameHooks* h : hooks_) h->scene_unloading(*scene_);
  // Two separate passes, so OnDisable has run throughout the scene before the first OnDestroy.
  for (std::size_t i = 0; i < scene_->roots_.size(); ++i) deactivate_tree(*scene_->roots_[i]);
  for (std::size_t i = 0; i < scene_->roots_.size(); ++i) detach_tree(*scene_->roots_[i]);
  // Objects destroyed earlier this frame belong to the old scene: finish them now.
  for (auto& target : destroy_queue_) {
    if (auto* c = dynamic_cast<Component*>(target.get()); c && c->attached())
      on_component_removed(*c);
  }
  destroy_queue_.clear();
  // This and take_moved() follow plain pointers into the scene, so both must come before
  // scene_.reset().
  purge_lists();
  take_moved();
  scene_->live_ = false;
  scene_.reset();
}

void Engine::wake_scene() {
  scene_->live_ = true;
  sequences_.scene_loaded();
  // Keys and active flags are set for all roots before the first Awake, so that hook sees the
  // other roots' final state and objects it creates sort after the loaded ones.
  for (auto& root : scene_->roots_) {
    list_tree(*root);
    root->refresh_active(true);
  }
  for (std::size_t i = 0; i < scene_->roots_.size(); ++i) activate_tree(*scene_->roots_[i]);
  for (FrameHooks* h : hooks_) h->scene_loaded(*scene_);
}

// ---- input ----

void Engine::run_input() {
  for (FrameHooks* h : hooks_) h->input();
  // A second loop, so each hook's input has been delivered before the first after_input runs.
  for (FrameHooks* h : hooks_) h->after_input(unscaled_time);
}

}  // namespace engine
