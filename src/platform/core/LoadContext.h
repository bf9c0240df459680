#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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
///
/// A position below the outermost context is a chain of keys and indexes back to it, turned into
/// a JSON pointer only when an error names it: a file of thousands of fields reads without
/// building a string for each. A context made by `at` refers to the one it was made from, so it
/// must not outlive it; `detached` gives one that stands alone.
struct LoadContext {
  std::string file;             ///< the file being read (on the outermost context)
  std::string pointer;          ///< JSON pointer of the outermost context's value
  GameObject* owner = nullptr;  ///< the object carrying the component
  GameObject* root =
      nullptr;             ///< root of relative paths: the prefab instance, or null for the scene
  Scene* scene = nullptr;  ///< the scene being built
  std::vector<std::function<void()>>* deferred =
      nullptr;  ///< reference fixes after all objects exist

  /// Throws a `LoadError` at the current position.
  [[noreturn]] void fail(const std::string& what) const {
    throw LoadError(file_name(), position(), what);
  }
  /// A context positioned at `key` below the current position; `key` must outlive it.
  LoadContext at(std::string_view key) const {
    LoadContext c = below();
    c.key_ = key;
    return c;
  }
  /// A context positioned at array index `index`.
  LoadContext at(std::size_t index) const {
    LoadContext c = below();
    c.index_ = index;
    c.is_index_ = true;
    return c;
  }
  /// The JSON pointer of the current position.
  std::string position() const;
  /// The file being read.
  const std::string& file_name() const;
  /// A copy that carries its own file and position, for a fix that runs after the reading.
  LoadContext detached() const;
  /// The object at `path`: "." the owner, "./a/b" below the owner, "/a/b" from the scene root,
  /// "a/b" from the prefab root or scene root; fails with a clear error when nothing is there.
  GameObject& resolve_object(std::string_view path) const;

  /// Whether the fixes queued by one read of a field still apply, by field address: a later
  /// read of the same field (a prefab instance's override) clears the flag. Only fields that
  /// queued a fix are listed.
  using FieldReads = std::unordered_map<const void*, std::shared_ptr<bool>>;
  FieldReads* field_reads = nullptr;

  /// Queues a reference fix that runs once every object of the file exists, unless the field
  /// was read again (overridden) in the meantime.
  void defer(std::function<void()> fix) const {
    std::shared_ptr<bool> current;
    if (field_reads != nullptr && field_ != nullptr) {
      auto& flag = (*field_reads)[field_];
      if (!flag) flag = std::make_shared<bool>(true);
      current = flag;
    }
    deferred->push_back([fix = std::move(fix), current = std::move(current)] {
      if (!current || *current) fix();
    });
  }
  /// A copy for reading the field at `address`; any earlier read of that field is superseded.
  LoadContext reading(const void* address) const {
    LoadContext c = *this;
    c.field_ = address;
    if (field_reads == nullptr) return c;
    if (auto it = field_reads->find(address); it != field_reads->end()) {
      *it->second = false;
      field_reads->erase(it);
    }
    return c;
  }

 private:
  LoadContext below() const {
    LoadContext c;
    c.owner = owner;
    c.root = root;
    c.scene = scene;
    c.deferred = deferred;
    c.field_reads = field_reads;
    c.field_ = field_;
    c.parent_ = this;
    return c;
  }

  const LoadContext* parent_ = nullptr;  // null on the outermost context
  std::string_view key_;
  std::size_t index_ = 0;
  bool is_index_ = false;
  const void* field_ = nullptr;  // the field being read, if any
};

}  // namespace engine
