#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/LoadContext.h"
#include "platform/core/Scene.h"

namespace engine {

/// Builds scenes and prefab instances from their JSON files (see assets/README.md for the format).
class SceneLoader {
 public:
  /// Reads a scene file into a new scene that is not yet live; throws LoadError.
  static std::unique_ptr<Scene> load(const std::string& asset_path, const std::string& name,
                                     int build_index);
  /// Creates an instance of a prefab under `parent` (or as a root of `scene`); throws LoadError.
  static GameObject& instantiate(const std::string& prefab_path, Scene& scene,
                                 GameObject* parent = nullptr);
  /// Forgets cached prefab files (tools that edit them while running).
  static void clear_cache();

 private:
  struct Build;
};

}  // namespace engine
