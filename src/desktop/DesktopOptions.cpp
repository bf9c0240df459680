/*
 * Reads the command line with CLI11 into the fields of DesktopOptions. Plain options write
 * straight to their field, while the window size, scene, quality and vsync pass through locals and
 * are copied once parsing has succeeded. Help, version and bad input end parse early with an exit
 * code, so the caller must look at the result before using the fields.
 */
#include "desktop/DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace engine::desktop {
namespace {

constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

// The whole text must be one number: "720p" fails because ptr stops before end. The range is
// tested last, since from_chars leaves out unwritten when it fails.
bool parse_side(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end && out >= kMinSide && out <= kMaxSide;
}

}  // namespace

// "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails because its second part is
// "720x2". size changes only when both sides pass.
bool DesktopOptions::parse_window_size(const std::string& text, glm::ivec2& size) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  glm::ivec2 parsed;
  if (!parse_side(std::string_view(text).substr(0, x), parsed.x) ||
      !parse_side(std::string_view(text).substr(x + 1), parsed.y)) {
    return false;
  }
  size = parsed;
  return true;
}

std::optional<int> DesktopOptions::parse(int argc, char** argv) {
  CLI::App app{"Confetti Drive: the wedding-limousine driving game, in a desktop window."};
  app.set_version_flag("--version", CONFETTI_VERSION);
  std::string window_text;
  std::string scene_text;
  bool no_vsync = false;
  app.add_option("--data-dir", data_dir,
                 "folder of the preference store (default: the player's own)");
  auto* scene_option =
      app.add_option("--scene", scene_text, "first scene, by build index or name (default 0)");
  app.add_option("--window", window_text, "window size WxH in screen pixels (default 1280x720)");
  app.add_flag("--fullscreen", fullscreen, "start on the whole screen (F11 switches)");
  app.add_flag("--no-vsync", no_vsync, "do not wait for the display's refresh");
  app.add_option("--script", script,
                 "play a scenario script (confetti-run's commands) in the window")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "save a PNG at the end of the script or of --frames");
  app.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_flag("--frame-stats", frame_stats,
               "print frame-time percentiles and peak memory at exit");
  app.add_flag("--fast", fast, "run frames as fast as they draw, not at the game's frame rate");
  std::string quality_text;
  auto* quality_option =
      app.add_option("--quality", quality_text,
                     "drawing tier, kept for later runs: high (shadow map, smooth edges) or low "
                     "(blob shadows); measured on the first run when never chosen")
          ->check(CLI::IsMember({"low", "high"}));
  app.add_flag("--gles", gles, "draw through an OpenGL ES 3.0 context (as phones and browsers do)");
  app.add_option("--assets", assets, "assets folder (default: the game's)")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help, version or error text and returns 0 for the first two, nonzero for a
    // bad option.
    return app.exit(e);
  }
  if (!window_text.empty() && !parse_window_size(window_text, window)) {
    std::cerr << "--window: expected WxH with each side between " << kMinSide << " and " << kMaxSide
              << ", got '" << window_text << "'\n";
    return 2;
  }
  // count() tells an option that was given from one left out, so scene and quality stay nullopt
  // unless the player named them.
  if (scene_option->count() > 0) scene = scene_text;
  if (quality_option->count() > 0) quality = quality_tier_from_name(quality_text);
  vsync = !no_vsync;
  return std::nullopt;
}

}  // namespace engine::desktop
