// confetti-drive: the game in a desktop window.
#include "apps/GameCommands.h"
#include "apps/InstalledAssets.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopOptions.h"

int main(int argc, char** argv) {
  // Taken first, so the start time handed to the game also covers the asset lookup and the option
  // parsing.
  const auto started = engine::desktop::DesktopGame::Clock::now();
  use_installed_assets();
  engine::desktop::DesktopOptions options;
  // A value from parse means the program ends here with that exit code; no value means the game
  // runs.
  if (const auto code = options.parse(argc, argv)) return *code;
  return engine::desktop::DesktopGame(std::move(options), started, game_commands()).run();
}
