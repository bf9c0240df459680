#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/core/Object.h"

namespace engine {

/// A shared asset (material, texture, sprite, audio clip) loaded once by path and kept for the run.
class Asset : public Object {
 public:
  /// The asset path it was loaded by ("materials/limo").
  const std::string& path() const { return path_; }

 private:
  friend class Assets;
  std::string path_;
};

/// Thrown when an asset file is missing or malformed.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The run's asset cache: every asset path maps to one shared instance for the whole run.
class Assets {
 public:
  /// The asset of type A at `path`, loaded on first use by `A::load_file`; throws `AssetError`.
  template <typename A>
  static std::shared_ptr<A> get(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(A)), path);
    auto& cache = entries();
    if (auto it = cache.find(key); it != cache.end())
      return std::static_pointer_cast<A>(it->second);
    std::shared_ptr<A> asset = A::load_file(path);
    asset->path_ = path;
    asset->set_name(path.substr(path.find_last_of('/') + 1));
    cache.emplace(key, asset);
    return asset;
  }
  /// Every asset loaded so far, for renderers that upload them.
  static const std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& all() {
    return entries();
  }
  /// The absolute file for an asset path and extension, under the assets folder.
  static std::string file_for(const std::string& path, const std::string& extension);
  /// Overrides the assets folder (tests and tools).
  static void set_root(std::string root);
  /// The assets folder.
  static const std::string& root();
  /// Forgets every loaded asset (a fresh run in the same process).
  static void clear() { entries().clear(); }

 private:
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& entries();
};

}  // namespace engine
