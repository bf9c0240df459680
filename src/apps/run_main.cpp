// confetti-run: plays scenario scripts headless against the real scenes, store and ad networks.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "apps/GameCommands.h"
#include "apps/InstalledAssets.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/scenario/ScenarioRunner.h"

namespace {

// A store in a fresh temporary folder, removed when the run ends.
struct TemporaryDir {
  std::filesystem::path path;
  // mkdtemp replaces the XXXXXX inside the string itself, so pattern holds the real folder name
  // afterwards. On failure path stays empty, which the destructor tests.
  TemporaryDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "confetti-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TemporaryDir() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays Confetti Drive scenario scripts headless."};
  app.set_version_flag("--version", CONFETTI_VERSION);
  std::vector<std::string> scripts;
  std::string data_dir, assets;
  bool memory = false, quiet = false;
  float fps = 60.0f;
  bool list_commands = false;
  app.add_option("scripts", scripts, "scenario scripts (.scn) to play in order");
  app.add_flag("--help-commands", list_commands, "list the script commands and exit");
  app.add_option("--data-dir", data_dir,
                 "folder of the preference store (default: a fresh temporary one)");
  app.add_flag("--memory", memory, "keep the preference store in memory");
  app.add_flag("--quiet", quiet, "do not echo log lines to stderr");
  app.add_option("--fps", fps, "real frames per second of `advance` (default 60)");
  app.add_option("--assets", assets, "assets folder (default: the game's)");
  CLI11_PARSE(app, argc, argv);

  const engine::CommandTable commands = game_commands();
  if (list_commands) {
    for (const auto& [name, entry] : commands.entries()) std::cout << entry.usage << "\n";
    return 0;
  }
  if (scripts.empty()) {
    std::cerr << "no script given (see --help)\n";
    return 2;
  }
  engine::Log::set_quiet(quiet);
  use_installed_assets();
  // Comes after use_installed_assets so that a folder named on the command line wins over the
  // installed one.
  if (!assets.empty()) engine::Assets::set_root(assets);
  // Declared before the engine and so destroyed after it: the folder is removed once the engine
  // that was given the store file is gone.
  TemporaryDir temporary;
  engine::Engine engine;
  if (!memory) {
    const std::filesystem::path dir =
        data_dir.empty() ? temporary.path : std::filesystem::path(data_dir);
    engine::use_prefs(engine, engine::Prefs::open_file(dir / "prefs.db"));
  }
  int result = 0;
  // The scripts share one engine and its store, so a later script meets what an earlier one left
  // there; the runner is new for each script.
  for (const std::string& script : scripts) {
    engine::ScenarioRunner runner(engine, std::cout, fps, commands);
    const int code = runner.run_file(script);
    // The exit code is the highest one seen: scripts ending in 0, 1, 0 give 1. A 2 ends the run at
    // once, leaving the remaining scripts unplayed.
    result = std::max(result, code);
    if (code == 2) break;
  }
  return result;
}
