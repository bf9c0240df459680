/*
 * Reads the scene list from a JSON file and finds scenes by position or by name. Loading is all or
 * nothing: the first malformed entry throws, with its place in the document, such as "/scenes/2".
 */
#include "platform/core/BuildList.h"

#include "platform/core/JsonFile.h"
#include "platform/core/LoadContext.h"

namespace engine {

BuildList BuildList::load(const std::string& asset_path) {
  // The extension is empty because the asset path already includes it.
  const std::string file = Assets::file_for(asset_path, "");
  const nlohmann::json doc = read_json_file(file);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    throw LoadError(file, "", "expected an object with a \"scenes\" array");
  }
  BuildList list;
  const auto& scenes = doc["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const auto& s = scenes[i];
    const std::string at = "/scenes/" + std::to_string(i);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string()) {
      throw LoadError(file, at, "expected {\"name\": ..., \"file\": ...}");
    }
    // The index is the position in the array, which lets by_index use it directly as a subscript.
    list.entries_.push_back(
        {static_cast<int>(i), s["name"].get<std::string>(), s["file"].get<std::string>()});
  }
  return list;
}

// The pointer refers into this list and must not outlive it.
const BuildList::Entry* BuildList::by_index(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(index)];
}

const BuildList::Entry* BuildList::by_name(std::string_view name) const {
  // Duplicate names are not rejected on load; the first one wins.
  for (const auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace engine
