/*
 * Finds the asset folder from the running program's own path. The asset root stays as it was when
 * that path cannot be read or the folder holds no build.json, so callers need no error check.
 */
#include "apps/InstalledAssets.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Asset.h"

void use_installed_assets() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::filesystem::path installed = program.parent_path() / CONFETTI_ASSETS_FROM_BIN;
  if (std::filesystem::is_regular_file(installed / "build.json", error))
    engine::Assets::set_root(installed.lexically_normal().string());
}
