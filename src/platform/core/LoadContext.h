#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

/// A malformed scene, prefab or asset: names the file, the JSON position and what is wrong.
class LoadError : public std::runtime_error {
 public:
  /// `pointer` is the JSON pointer of the offending value ("/objects/2/components/0/Car").
  LoadError(const std::string& file, const std::string& pointer, const std::string& what)
      : std::runtime_error(file + (pointer.empty() ? "" : " at " + pointer) + ": " + what) {}
};

/// What a field loader needs to know while reading one component entry of a scene or prefab file.
struct LoadContext {
  std::string file;             ///< the file being read, for messages
  std::string pointer;          ///< JSON pointer of the value being read
  GameObject* owner = nullptr;  ///< the object carrying the component
  GameObject* root =
      nullptr;             ///< root of relative paths: the prefab instance, or null for the scene
  Scene* scene = nullptr;  ///< the scene being built
  std::vector<std::function<void()>>* deferred =
      nullptr;  ///< reference fixes after all objects exist

  /// Throws a `LoadError` at the current position.
  [[noreturn]] void fail(const std::string& what) const { throw LoadError(file, pointer, what); }
  /// A copy of this context positioned at `key` below the current pointer.
  LoadContext at(std::string_view key) const {
    LoadContext c = *this;
    c.pointer += "/";
    c.pointer += key;
    return c;
  }
  /// A copy positioned at array index `index`.
  LoadContext at(std::size_t index) const { return at(std::to_string(index)); }
  /// The object at `path`: "." the owner, "./a/b" below the owner, "/a/b" from the scene root,
  /// "a/b" from the prefab root or scene root; fails with a clear error when nothing is there.
  GameObject& resolve_object(std::string_view path) const;
  /// Set while one field is read; a later read of the same field (a prefab instance's
  /// override) clears it, so that the earlier read's queued fixes write nothing.
  std::shared_ptr<bool> field_current;
  /// The current-read flags of the fields read so far, by field address.
  std::map<const void*, std::shared_ptr<bool>>* field_reads = nullptr;

  /// Queues a reference fix that runs once every object of the file exists, unless the field
  /// was read again (overridden) in the meantime.
  void defer(std::function<void()> fix) const {
    deferred->push_back([fix = std::move(fix), current = field_current] {
      if (!current || *current) fix();
    });
  }
  /// A copy for reading the field at `address`; any earlier read of that field is superseded.
  LoadContext reading(const void* address) const {
    LoadContext c = *this;
    if (field_reads == nullptr) return c;
    auto& slot = (*field_reads)[address];
    if (slot) *slot = false;
    slot = std::make_shared<bool>(true);
    c.field_current = slot;
    return c;
  }
};

}  // namespace engine
