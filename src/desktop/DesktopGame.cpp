/*
 * Runs the game in a desktop window, from starting SDL and the engine to taking them down. After
 * open(), run() goes one of two ways: play() loops over frames that read events, step the engine
 * and draw, while play_script() lets the scenario runner step the engine and does the window's
 * part in a hook after each frame. Both share pump_events, step_audio, draw and present, and
 * finish() then takes the final screenshot and prints the statistics. open() builds the parts in
 * order of need, as later ones are constructed from earlier ones.
 */
#include "desktop/DesktopGame.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "desktop/AdOverlay.h"
#include "desktop/AudioOutput.h"
#include "desktop/Font.h"
#include "desktop/InputRouter.h"
#include "desktop/MainLoop.h"
#include "desktop/Minimap.h"
#include "desktop/Mixer.h"
#include "desktop/QualityChooser.h"
#include "desktop/Screenshot.h"
#include "desktop/TextureCache.h"
#include "desktop/UiBatch.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "desktop/WorldRenderer.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/app/Application.h"
#include "platform/app/PlayerSettings.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasViewport.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSound.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine::desktop {
namespace {

// Characters the display font lacks (arrows, check marks, stars) come from this one.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The first frame has no earlier one to be measured from, so it is given this length.
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// Frames per second when the game asks for none: a phone's usual rate.
constexpr int kDefaultFrameRate = 60;

double milliseconds_since(DesktopGame::Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(DesktopGame::Clock::now() - t).count();
}

bool display_named() {
  // A driver chosen by hand (offscreen, kmsdrm) needs no display variable.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The game's display font; an assets folder without it (a test's) draws with the fallback.
std::string font_file() {
  const std::string own = Assets::root() + "/fonts/LeagueSpartan-Bold.otf";
  return std::filesystem::is_regular_file(own) ? own : kFallbackFont;
}

std::string timestamped_screenshot_name() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = fmt::format("confetti-drive-{}.png", stamp);
  // Several presses within one second each keep their picture.
  for (int n = 2; std::filesystem::exists(name); ++n) {
    name = fmt::format("confetti-drive-{}-{}.png", stamp, n);
  }
  return name;
}

const BuildList::Entry* find_scene(const BuildList& list, const std::string& which) {
  int index = 0;
  const char* end = which.data() + which.size();
  const auto [ptr, error] = std::from_chars(which.data(), end, index);
  // Only a text that is a number to its last character is an index: "2" looks up index 2, while
  // "2nd", an empty text or a number too large for an int is looked up as a name.
  if (error == std::errc() && ptr == end) return list.by_index(index);
  return list.by_name(which);
}

std::string scene_list(const BuildList& list) {
  std::string out;
  for (const auto& e : list.entries())
    out += fmt::format("{}{} {}", out.empty() ? "" : ", ", e.index, e.name);
  return out;
}

}  // namespace

// Tells the frame statistics which frames loaded a scene.
struct DesktopGame::LoadWatch : FrameHooks {
  // Set by the engine's hook and cleared by scene_changed(), so several loads between two checks
  // count as one.
  bool loaded = false;
  void scene_loaded(Scene&) override { loaded = true; }
};

DesktopGame::DesktopGame(DesktopOptions options, Clock::time_point started,
                         CommandTable script_commands)
    : options_(std::move(options)),
      script_commands_(std::move(script_commands)),
      started_(started) {}

DesktopGame::~DesktopGame() {
  // GL objects go before their context, the context before SDL.
  audio_.reset();
  quality_.reset();
  input_.reset();
  overlay_.reset();
  minimap_.reset();
  world_.reset();
  ui_.reset();
  batch_.reset();
  font_.reset();
  textures_.reset();
  window_.reset();
  // The engine was given a raw pointer to the watch, so the hook comes off while both still exist.
  // The check covers an open() that failed before the engine was made.
  if (engine_) engine_->remove_hooks(load_watch_.get());
  engine_.reset();
  if (sdl_started_) SDL_Quit();
}

std::string DesktopGame::no_display_message() {
  return "confetti-drive: no display to open a window on; play headless with "
         "`confetti-run SCRIPT.scn`";
}

int DesktopGame::run() {
  // Tested before SDL starts, so a machine without a display gets this plain message rather than
  // SDL's own error.
  if (!display_named()) {
    std::cerr << no_display_message() << "\n";
    return 1;
  }
  std::string error;
  try {
    if (!open(error)) {
      std::cerr << "confetti-drive: " << error << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "confetti-drive: " << e.what() << "\n";
    return 1;
  }
  const int code = options_.script.empty() ? play() : play_script();
  // A run asked for a screenshot fails without one, so that checks never pass on a stale file.
  if (!finish() && code == 0) return 1;
  return code;
}

// On failure the parts built so far stay in place for the destructor, which copes with the ones
// that are still empty.
bool DesktopGame::open(std::string& error) {
  // Comes first because font_file() below looks under this root.
  if (!options_.assets.empty()) Assets::set_root(options_.assets);
  // SDL would otherwise send a mouse event for each touch as well, and one tap could count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also reaches the game instead of being used up
  // by the focus change.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL by default asks an X11 window manager to stop compositing for its windows; this keeps
  // compositing on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() +
            "); play headless with `confetti-run SCRIPT.scn`";
    return false;
  }
  sdl_started_ = true;
  // Without controllers the game plays on keys and touch, so a failure here is no reason to stop.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_warning("game controllers are off: {}", SDL_GetError());
  }
  engine_ = std::make_unique<Engine>();
  const std::filesystem::path dir =
      options_.data_dir.empty() ? Prefs::default_dir() : std::filesystem::path(options_.data_dir);
  // The preferences must be in place before choose_quality() and PlayerSettings::read(), which
  // take their stored values from them.
  use_prefs(*engine_, Prefs::open_file(dir / "prefs.db"));
  load_watch_ = std::make_unique<LoadWatch>();
  engine_->add_hooks(load_watch_.get());
  const bool scripted = !options_.script.empty();
  // A script's link buttons only log, so a test run never starts a browser.
  Application::set_browser_enabled(!scripted);
  // The player ends full-screen ads here; scripts keep the networks as the headless runner has
  // them.
  if (!scripted) ads::SimulatedAds::of(*engine_).set_auto_finish(false);

  WindowSettings settings;
  settings.size = options_.window;
  settings.fullscreen = options_.fullscreen;
  // A fast run has to lose both limits: vsync here, and the wait in pace(), which returns at once
  // when `fast` is set.
  settings.vsync = options_.vsync && !options_.fast;
  settings.gles = options_.gles;
  window_ = Window::open(settings, error);
  if (!window_) return false;
  // The window brings the GL context, so nothing that makes GL objects can be created above this
  // point.
  textures_ = std::make_unique<TextureCache>();
  font_ = Font::load(font_file(), error, kFallbackFont);
  if (!font_) return false;
  batch_ = std::make_unique<UiBatch>(*textures_, *font_);
  ui_ = std::make_unique<UiRenderer>(*batch_);
  world_ = std::make_unique<WorldRenderer>(*textures_);
  choose_quality();
  PlayerSettings::read(prefs(*engine_)).apply(*engine_);
  minimap_ = std::make_unique<Minimap>(*world_, *batch_);
  overlay_ = std::make_unique<AdOverlay>(ads::SimulatedAds::of(*engine_));
  input_ = std::make_unique<InputRouter>(*engine_, *overlay_);
  // A scripted run takes its keys from play_window_key() instead, so a player at the keyboard does
  // not disturb it.
  input_->set_player_enabled(!scripted);
  // Null when there is no sound device; pump_events() and step_audio() check for that, and the
  // game runs on silently.
  audio_ = AudioOutput::open();
  return true;
}

// Needs world_ and the preferences to exist. The tier set here is not final: present() may replace
// it once the first frames have been timed, or after a scene load if another one has been stored.
void DesktopGame::choose_quality() {
  quality_ =
      std::make_unique<QualityChooser>(options_.quality, stored_quality_tier(prefs(*engine_)));
  if (const auto asked = quality_->to_store()) store_quality_tier(prefs(*engine_), *asked);
  world_->set_quality(quality_->tier());
}

// Only requests the load. play() leaves it to the first engine frame, while play_script() applies
// it at once. Without a scene option the text "0" picks build index 0.
bool DesktopGame::load_first_scene() {
  const BuildList& list = engine_->build_list();
  const std::string which = options_.scene.value_or("0");
  const BuildList::Entry* entry = find_scene(list, which);
  if (entry == nullptr) {
    std::cerr << "confetti-drive: no scene '" << which << "' in the build list ("
              << scene_list(list) << ")\n";
    return false;
  }
  engine_->request_load(entry->index);
  return true;
}

int DesktopGame::play() {
  if (!load_first_scene()) return 2;
  run_frames([this] { return play_frame(); });
  return exit_code_;
}

bool DesktopGame::play_frame() {
  const Clock::time_point start = Clock::now();
  // Events and drive keys are read before the engine steps, so a key pressed now acts in this very
  // frame.
  if (!pump_events()) return false;
  // Measured from start to start, so the time spent drawing and waiting in pace() is part of the
  // next step.
  const float dt =
      frames_ == 0 ? kFirstFrameSeconds : std::chrono::duration<float>(start - last_frame_).count();
  last_frame_ = start;
  // The scripted path has no such call, so there the keyboard does not overwrite VehicleInput
  // every frame.
  apply_drive_keys();
  engine_->frame(dt);
  // The requested first scene loads during frame 0, and without it there is nothing to play. A
  // load that fails later does not end the game here.
  if (frames_ == 0 && !engine_->last_load_error().empty()) {
    std::cerr << "confetti-drive: " << engine_->last_load_error() << "\n";
    exit_code_ = 1;
    return false;
  }
  step_audio();
  draw();
  present(start);
  ++frames_;
  // Checked after present(), so the frame in which the game asks to quit is still shown and
  // counted. A frame limit of 0 means none.
  if (quit_ || engine_->quit_requested || (options_.frames > 0 && frames_ >= options_.frames)) {
    return false;
  }
  pace(start, frame_period());
  return true;
}

int DesktopGame::play_script() {
  if (options_.scene) {
    if (!load_first_scene()) return 2;
    // Applied before the runner starts, so the script's first command already finds the scene
    // loaded.
    if (!engine_->apply_pending_load()) return 1;
  }
  // Copied, so that the two window commands join this run's table and script_commands_ stays as it
  // was given.
  CommandTable commands = script_commands_;
  commands.add("screenshot",
               "screenshot NAME (desktop: saves the screen beside --screenshot's file)",
               [this](CommandContext&, const Command& c) { save_named_screenshot(c.arg(0).text); });
  commands.add("window_key",
               "window_key NAME (desktop: the key goes down and up as the player's would: Tab, "
               "Return, Down)",
               [this](CommandContext& r, const Command& c) { play_window_key(r, c.arg(0).text); });
  ScenarioRunner runner(*engine_, std::cout, static_cast<float>(kDefaultFrameRate),
                        std::move(commands));
  Clock::time_point frame_start = Clock::now();
  runner.after_frame = [&] {
    // The hook returns nothing, so an exception is its way to stop the script when the window
    // closes.
    if (!pump_events()) throw std::runtime_error("the window was closed");
    step_audio();
    draw();
    present(frame_start);
    // Uses the runner's frame time rather than frame_period(), so the picture keeps step with the
    // time the script simulates.
    pace(frame_start, runner.frame_time());
    frame_start = Clock::now();
  };
  return runner.run_file(options_.script);
}

// Journeys keep a picture of every screen they pass: menu.png's "garage" is menu-garage.png.
void DesktopGame::save_named_screenshot(const std::string& name) {
  // There is no file name to build on without one, so the command does nothing and NAME goes
  // unchecked.
  if (options_.screenshot.empty()) return;
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
  });
  if (!plain) throw ScriptError("screenshot: NAME is letters, digits, '_' and '-' only");
  const std::filesystem::path base(options_.screenshot);
  const std::filesystem::path file =
      base.parent_path() / (base.stem().string() + "-" + name + base.extension().string());
  // Drawn again because the back buffer's contents are undefined after a swap; finish() does the
  // same.
  draw();
  Screenshot::save(file.string(), window_->drawable_size());
}

void DesktopGame::play_window_key(CommandContext& runner, const std::string& name) {
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) throw ScriptError("window_key: no key named '" + name + "'");
  const CanvasViewport viewport = CanvasViewport::fit(glm::vec2(window_->size()));
  // Press and release each get a frame of their own, so the game sees the key held before it goes
  // up.
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    input_->play(e, viewport);
    runner.run_frames(1);
  }
}

bool DesktopGame::pump_events() {
  // Fitted anew on each call, so a resize shows from the next one on; the events read below are
  // still mapped with the size taken here.
  const CanvasViewport viewport = CanvasViewport::fit(glm::vec2(window_->size()));
  engine_->screen_width = viewport.window_size().x;
  engine_->screen_height = viewport.window_size().y;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && audio_) {
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) audio_->set_paused(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) audio_->set_paused(false);
    }
    switch (input_->handle(event, viewport)) {
      case WindowAction::Quit:
        quit_ = true;
        // Returns at once, leaving the rest of the queue unread; the caller then ends the run
        // without drawing another frame.
        return false;
      case WindowAction::ToggleFullscreen:
        window_->set_fullscreen(!window_->fullscreen());
        break;
      case WindowAction::Screenshot:
        // Only noted here: present() saves the picture once this frame has been drawn.
        screenshot_requested_ = true;
        break;
      case WindowAction::None:
        break;
    }
  }
  return true;
}

void DesktopGame::apply_drive_keys() {
  const DriveInput drive = input_->drive();
  VehicleInput::throttle = drive.throttle;
  VehicleInput::brake = drive.brake;
  VehicleInput::steer = drive.steer;
}

void DesktopGame::step_audio() {
  if (!audio_) return;
  // The full list is gathered again every frame. The UI's click is asked for separately, as it
  // comes from the engine's UiSound and not from the scene's voices.
  std::vector<VoiceRequest> voices = Mixer::requests_of(engine_->active_scene());
  if (auto click = Mixer::request_of(UiSound::of(*engine_))) voices.push_back(*click);
  // The two volumes multiply: 0.5 and 0.8 give 0.4, and either one at 0 silences everything.
  audio_->mixer().set_voices(voices, engine_->master_volume * engine_->player_volume);
}

void DesktopGame::draw() {
  const Scene& scene = engine_->active_scene();
  // Drawing works in framebuffer pixels but the mouse in window units, and the two differ on
  // high-density screens. That is why hovered_button() below gets a viewport fitted to the
  // window's size instead.
  const glm::ivec2 framebuffer = window_->drawable_size();
  world_->draw(scene, framebuffer, {engine_->scaled_time, engine_->unscaled_time});
  const std::vector<GameObject*> order = UiRaycaster::draw_order(scene);
  // The map belongs to the HUD: an open panel hides it with the rest.
  if (UiRaycaster::shown(order).size() == order.size()) {
    minimap_->draw(scene, CanvasViewport::fit(glm::vec2(framebuffer)));
  }
  const Button* hovered =
      input_->hovered_button(order, CanvasViewport::fit(glm::vec2(window_->size())));
  // The keyboard's or controller's focus lights its button as the mouse would, and rings it.
  const GameObject* focused = input_->focused();
  // The mouse wins: focus counts only when no button is hovered, and a focused object without a
  // Button lights nothing.
  if (hovered == nullptr && focused != nullptr) hovered = focused->get_component<Button>();
  batch_->begin(CanvasViewport::fit(glm::vec2(framebuffer)));
  // Notices still fading out are drawn too, unless an open panel hides them with the rest.
  ui_->draw(UiRaycaster::shown(UiRaycaster::draw_order(scene, true)), hovered, focused);
  // Last in the batch, so that ads cover the whole UI. Unscaled time keeps their countdown running
  // while the game's own clock is slowed or stopped.
  overlay_->draw(*batch_, engine_->unscaled_time);
  batch_->end();
}

void DesktopGame::present(Clock::time_point frame_start) {
  // Saved before the swap, while the finished frame is still in the back buffer.
  if (screenshot_requested_) {
    screenshot_requested_ = false;
    Screenshot::save(timestamped_screenshot_name(), window_->drawable_size());
  }
  window_->swap();
  // A frame that loaded a scene measures the load, not the game running; it is counted apart.
  if (scene_changed()) {
    ++load_frames_;
    // A tier the player picked in the settings draws from the next screen on.
    if (const auto stored = stored_quality_tier(prefs(*engine_))) world_->set_quality(*stored);
  } else {
    // Covers the engine's step, the drawing and the swap with any vsync wait in it, but not the
    // wait in pace(), which comes later in both paths.
    const double ms = milliseconds_since(frame_start);
    stats_.add(ms);
    stats_.add_work(world_->counts().draw_calls, world_->counts().triangles);
    // A tier comes back only when the chooser has settled on one; storing it lets choose_quality()
    // start from it in the next run.
    if (const auto chosen = quality_->add_frame(ms)) {
      store_quality_tier(prefs(*engine_), *chosen);
      world_->set_quality(*chosen);
      log_info("drawing at the {} quality tier, chosen from the first frames' times",
               name(*chosen));
    }
  }
  // Negative means not yet set, so this records only the first frame shown, even if that frame
  // loaded a scene.
  if (first_frame_ms_ < 0) first_frame_ms_ = milliseconds_since(started_);
}

// Reading clears the flag, so this may be called only once per frame; a second call would answer
// false.
bool DesktopGame::scene_changed() {
  const bool changed = load_watch_->loaded;
  load_watch_->loaded = false;
  return changed;
}

// Paced even with vsync on: a virtual display accepts the swap interval and never waits.
double DesktopGame::frame_period() const {
  // Read every frame, so the game can change its rate while running: 30 gives 0.033 s, and zero or
  // less falls back to 60 per second.
  const int target = engine_->target_frame_rate;
  return 1.0 / (target > 0 ? target : kDefaultFrameRate);
}

void DesktopGame::pace(Clock::time_point frame_start, double period) {
  if (options_.fast || period <= 0) return;
  hold_frame(frame_start, period);
}

// True when no screenshot was asked for, so only a failed save changes the exit code. run() calls
// this after a failed run too, so the statistics are printed either way.
bool DesktopGame::finish() {
  bool saved = true;
  if (!options_.screenshot.empty()) {
    draw();
    saved = Screenshot::save(options_.screenshot, window_->drawable_size());
  }
  if (options_.frame_stats) {
    const glm::ivec2 size = window_->drawable_size();
    std::cout << fmt::format(
        "frame-stats: {} at {}x{} (and {} frames that loaded a scene); first "
        "frame shown {:.0f} ms after start; peak memory {:.1f} MB; {} text atlases\n"
        "frame-stats: the world at the {} tier: {}; {:.1f} MB of model meshes uploaded\n",
        stats_.summary(), size.x, size.y, load_frames_, first_frame_ms_,
        FrameStats::peak_memory_mb(), font_->atlases_built(), name(world_->quality()),
        stats_.work_summary(), static_cast<double>(world_->models().uploaded_bytes()) / 1e6);
  }
  return saved;
}

}  // namespace engine::desktop
