#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The scenes of the game by build index and by name, read from assets/build.json.
class BuildList {
 public:
  /// One scene of the build list.
  struct Entry {
    int index;
    std::string name;
    std::string file;  ///< asset path of the scene file ("scenes/menu.json")
  };

  /// Reads the build list; throws LoadError on a malformed file.
  static BuildList load(const std::string& asset_path);
  /// The scene with this build index, or nullptr.
  const Entry* by_index(int index) const;
  /// The scene with this name, or nullptr.
  const Entry* by_name(std::string_view name) const;
  /// Every scene in build order.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
