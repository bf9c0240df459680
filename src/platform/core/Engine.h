#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BuildList.h"
#include "platform/core/PhaseList.h"
#include "platform/core/Scene.h"
#include "platform/time/SequenceRunner.h"

namespace engine {

/// A step of the frame that another part of the engine fills (input, ads, physics, audio,
/// rendering).
struct FrameHooks {
  virtual ~FrameHooks() = default;
  /// The input step: queued presses and releases reach the scene.
  virtual void input() {}
  /// After input, before Start, with the real seconds since the run began: answers from outside
  /// the game (the ad networks) arrive.
  virtual void after_input(double /*unscaled_time*/) {}
  /// One fixed physics step of `Time::fixed_delta_time()`: step the world, then dispatch events.
  virtual void fixed_step() {}
  /// Once per frame after LateUpdate, with the real seconds of the frame.
  virtual void end_frame(float /*unscaled_dt*/) {}
  /// A scene is about to be unloaded (its objects still exist).
  virtual void scene_unloading(Scene&) {}
  /// A fresh scene was loaded and woken.
  virtual void scene_loaded(Scene&) {}
  /// An object of the live scene was marked for destroying at the end of the frame.
  virtual void destroy_queued(GameObject&) {}
};

/// How an engine starts: where its scenes come from.
struct EngineConfig {
  std::string build_list = "build.json";  ///< asset path of the build list
};

/// The one engine of the program: scenes, the frame, time, sequences, delayed calls and input.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; throws if none exists.
  static Engine& current();
  /// True while an engine exists.
  static bool exists();

  /// Runs one frame of `unscaled_dt` real seconds (design order: load, input, start, physics,
  /// update, sequences and delayed calls, late update, end of frame).
  void frame(float unscaled_dt);

  /// The loaded scene (an empty one before the first load).
  Scene& active_scene() { return *scene_; }
  /// The build list read from assets/build.json.
  const BuildList& build_list() const { return build_list_; }
  /// Asks for the scene with this build index at the start of the next frame (the last ask wins);
  /// the loaded scene is left at once (`leave_scene`), so nothing of it runs into the next one.
  void request_load(int build_index);
  /// Asks for the scene with this name at the start of the next frame, as above.
  void request_load(std::string_view name);
  /// Loads a scene file now, outside the build list (tests); throws LoadError on a bad file.
  void load_scene_file_now(const std::string& asset_path, int build_index = -1);
  /// Performs a pending load now (tests and the runner's `load`); false with the error logged on
  /// failure.
  bool apply_pending_load();
  /// The error of the last failed load, or "" when it succeeded.
  const std::string& last_load_error() const { return last_load_error_; }

  /// Makes a part of the engine (the store, pointer routing, the ad networks, the physics world)
  /// that every new engine creates and owns.
  using SubsystemFactory = std::function<std::unique_ptr<FrameHooks>(Engine&)>;
  /// Registers a subsystem factory at program start (before any engine exists).
  static void add_subsystem_factory(SubsystemFactory factory);
  /// The subsystem of type T this engine owns, or nullptr.
  template <typename T>
  T* subsystem() const {
    for (const auto& s : subsystems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  /// Installs the physics, audio, ad and render steps (null removes).
  void add_hooks(FrameHooks* hooks);
  void remove_hooks(FrameHooks* hooks);

  /// Starts leaving the loaded scene: its sequences and delayed calls end, and until the next
  /// scene loads it gets no physics or per-frame steps; see `Component::start_leaving`.
  void leave_scene() { sequences_.leave_scene(); }
  /// True from `leave_scene` until the next scene loads.
  bool scene_left() const { return sequences_.scene_left(); }

  /// The sequences and delayed calls of the run.
  SequenceRunner& sequences() { return sequences_; }

  /// Runs `callback` for `component`, catching and logging a missing reference or other error.
  template <typename F>
  void guard(Component& component, const char* hook, F&& callback);

  // Time state, read through `Time`.
  float time_scale = 1.0f;
  float delta_time = 0.0f;
  float unscaled_delta_time = 0.0f;
  double scaled_time = 0.0;
  double unscaled_time = 0.0;
  std::uint64_t frame_count = 0;
  bool in_fixed_step = false;
  float master_volume = 1.0f;
  /// The player's own volume from the settings, 0 to 1, on top of the game's sound switch.
  float player_volume = 1.0f;
  int target_frame_rate = -1;
  int sleep_timeout = -2;
  /// The window's size in pixels, which UI roots stretch over (the reference canvas headless).
  float screen_width = 1280.0f, screen_height = 720.0f;
  bool quit_requested = false;

  /// Called by GameObject when components become enabled in an active object.
  void on_component_enabled(Component& component);
  /// Called by GameObject when a component is attached to a live scene.
  void on_component_added(Component& component);
  /// Called when a component is detached (destroyed): drops it from every list.
  void on_component_removed(Component& component);
  /// Puts a component on the Update and LateUpdate lists or takes it off, as it can run or not.
  void relist(Component& component);
  /// Takes a component off the Update and LateUpdate lists.
  void unlist(Component& component);
  /// Notes a transform of the live scene whose pose changed (see `Transform::note_moved`).
  void transform_moved(Transform& transform);
  /// Hands over the transforms moved since the last call; the physics reads them before a step.
  std::vector<Transform*> take_moved();
  /// Forgets a moved transform that goes away before it was handed over.
  void forget_moved(Transform& transform);
  /// Queues an object or component destroy for the end of the frame.
  void queue_destroy(std::shared_ptr<Object> target);
  /// Takes a subtree new to the live scene: execution lists, then Awake/OnEnable where active.
  void adopt_tree(GameObject& object);
  /// Wakes the objects of a subtree newly activated in the live scene (Awake, OnEnable).
  void activate_tree(GameObject& object);
  /// Runs OnDisable and stops the sequences of a subtree being deactivated.
  void deactivate_tree(GameObject& object);
  /// True while the engine is switching scenes (no wake-ups into the old scene).
  bool live(const GameObject& object) const;
  /// Logs an error raised by a callback of `component`.
  void report(Component& component, const char* hook, const std::exception& error);

 private:
  void load_now(const BuildList::Entry& entry);
  void unload_scene();
  void wake_scene();
  void run_input();
  void run_starts();
  void run_physics();
  void run_updates(PhaseList& list, const char* hook);
  void end_of_frame();
  void destroy_now(GameObject& object);
  void detach_tree(GameObject& object);
  void list_tree(GameObject& object);
  void purge_lists();
  void wake(Component& component);

  static Engine* current_;
  BuildList build_list_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> dying_scene_;
  const BuildList::Entry* pending_load_ = nullptr;
  std::string last_load_error_;
  std::vector<FrameHooks*> hooks_;
  std::vector<std::unique_ptr<FrameHooks>> subsystems_;
  static std::vector<SubsystemFactory>& subsystem_factories();
  SequenceRunner sequences_;
  std::vector<Component*> starts_;
  std::vector<Transform*> moved_;
  PhaseList updates_{0};
  PhaseList late_updates_{1};
  std::uint64_t next_order_key_ = 1;
  float physics_accumulator_ = 0.0f;
  std::vector<std::shared_ptr<Object>> destroy_queue_;
};

template <typename F>
void Engine::guard(Component& component, const char* hook, F&& callback) {
  try {
    callback();
  } catch (const std::exception& error) {
    report(component, hook, error);
  }
}

/// Scene loading for game code: by build index or name, taking effect at the next frame.
class SceneManager {
 public:
  /// Loads the scene with this build index at the start of the next frame.
  static void load_scene(int build_index) { Engine::current().request_load(build_index); }
  /// Loads the scene with this name at the start of the next frame.
  static void load_scene(std::string_view name) { Engine::current().request_load(name); }
  /// The loaded scene.
  static Scene& active_scene() { return Engine::current().active_scene(); }
};

}  // namespace engine
