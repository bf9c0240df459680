#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "prefs/ScratchDir.h"

namespace engine::test {

/// A fresh assets folder of one scene, "S" at build index 0, for tests of how components read
/// their fields from a scene file.
class SceneFolder {
 public:
  SceneFolder();

  /// The assets folder, for a `Harness`.
  std::filesystem::path root() const { return dir_.path(); }
  /// Writes the scene file from the JSON of its objects, the list's brackets left out.
  void write_scene(std::string_view objects) const;
  /// Loads the scene into a fresh engine and gives the error that stopped it; fails the test when
  /// the scene loaded or when the error does not name the scene file.
  std::string load_error() const;

 private:
  ScratchDir dir_;
};

}  // namespace engine::test
