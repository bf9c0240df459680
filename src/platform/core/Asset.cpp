/*
 * Keeps the assets folder and the asset cache as statics created on first use, and builds file
 * names under that folder.
 */
#include "platform/core/Asset.h"

namespace engine {
namespace {
std::string& root_folder() {
  static std::string root = CONFETTI_ASSETS_DIR;
  return root;
}
}  // namespace

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Assets::entries() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
  return cache;
}

std::string Assets::file_for(const std::string& path, const std::string& extension) {
  // Any ".." is refused, even inside a name like "a..b".
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    throw AssetError("asset path '" + path + "' must be relative to the assets folder");
  }
  return root_folder() + "/" + path + extension;
}

void Assets::set_root(std::string root) {
  // Affects later file_for calls; assets already cached stay.
  root_folder() = std::move(root);
}

const std::string& Assets::root() {
  return root_folder();
}

}  // namespace engine
