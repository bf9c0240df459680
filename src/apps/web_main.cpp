// confetti-drive in a phone's browser: the desktop game's SDL2 code on WebGL 2, its store in
// IndexedDB (mounted and loaded by the page before main runs), one frame per animation frame.
#include <cstdlib>

#include "apps/GameCommands.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopOptions.h"
#include "web/PageScript.h"

int main() {
  const auto started = engine::desktop::DesktopGame::Clock::now();
  // SDL's only video driver here; naming it tells the game there is a screen to draw on.
  setenv("SDL_VIDEODRIVER", "emscripten", 1);
  engine::desktop::DesktopOptions options;
  options.assets = "/assets";
  options.data_dir = "/store";
  options.gles = true;
  engine::web::serve_page_scripts(game_commands());
  // The game outlives main: the page calls its frames until the tab closes.
  auto* game = new engine::desktop::DesktopGame(std::move(options), started, game_commands());
  return game->run();
}
