#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/media/QualityTier.h"

namespace engine::desktop {

/// The desktop game's command line.
struct DesktopOptions {
  std::string data_dir;  ///< folder of the preference store; the player's own when empty
  std::optional<std::string> scene;  ///< build index or name of the first scene
  glm::ivec2 window{1280, 720};      ///< window size in screen coordinates
  bool fullscreen = false;           ///< start on the whole screen
  bool vsync = true;                 ///< wait for the display's refresh
  std::string script;                ///< scenario script played with the window drawing
  std::string screenshot;            ///< PNG written at the end of the script or of --frames
  int frames = 0;                    ///< stop after this many frames (0: play until closed)
  bool frame_stats = false;
  bool fast = false;  ///< run frames as fast as they draw, without pacing
  bool gles = false;  ///< draw through an OpenGL ES 3.0 context, as phones and browsers do
  std::optional<QualityTier> quality;  ///< the tier asked for; stored, then kept for later runs
  std::string assets;                  ///< assets folder; the game's own when empty

  /// Reads the command line; returns an exit code when the program should stop at once (help,
  /// a bad option), else nullopt.
  std::optional<int> parse(int argc, char** argv);
  /// Reads "WxH" into `size`; false for anything else or a size outside 160..16384.
  static bool parse_window_size(const std::string& text, glm::ivec2& size);
};

}  // namespace engine::desktop
