#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "desktop/DesktopOptions.h"
#include "desktop/FrameStats.h"
#include "platform/core/Commands.h"

namespace engine {
class CommandContext;
class Engine;
class ScenarioRunner;
}  // namespace engine

namespace engine::desktop {

class AdOverlay;
class AudioOutput;
class Font;
class InputRouter;
class Minimap;
class QualityChooser;
class TextureCache;
class UiBatch;
class UiRenderer;
class Window;
class WorldRenderer;

/// The game in a desktop window: runs the engine's frames, draws the world, the UI and the ads,
/// routes the player's input and plays the sound.
class DesktopGame {
 public:
  /// The clock frames are timed with.
  using Clock = std::chrono::steady_clock;

  /// `started` is when the program began, for the start-up time printed with --frame-stats.
  /// `script_commands` are the commands a `--script` may use.
  DesktopGame(DesktopOptions options, Clock::time_point started, CommandTable script_commands);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  /// Opens the window and plays until the player closes it, the game quits, the frames run out
  /// or the script ends; returns the exit code.
  int run();

  /// The one line printed when there is no display to open a window on.
  static std::string no_display_message();

 private:
  bool open(std::string& error);
  void choose_quality();
  bool load_first_scene();
  int play();
  bool play_frame();
  int play_script();
  bool pump_events();
  void save_named_screenshot(const std::string& name);
  void play_window_key(CommandContext& runner, const std::string& name);
  void apply_drive_keys();
  void step_audio();
  void draw();
  void present(Clock::time_point frame_start);
  bool scene_changed();
  struct LoadWatch;
  void pace(Clock::time_point frame_start, double period);
  double frame_period() const;
  bool finish();

  DesktopOptions options_;
  CommandTable script_commands_;
  Clock::time_point started_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<UiBatch> batch_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<Minimap> minimap_;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<QualityChooser> quality_;
  FrameStats stats_;
  double first_frame_ms_ = -1;
  std::unique_ptr<LoadWatch> load_watch_;
  int load_frames_ = 0;
  bool screenshot_requested_ = false;
  bool quit_ = false;
  int frames_ = 0;
  int exit_code_ = 0;
  Clock::time_point last_frame_;
  bool sdl_started_ = false;
};

}  // namespace engine::desktop
