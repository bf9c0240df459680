#pragma once

#include <memory>
#include <string>

namespace engine {

/// Base of everything a `Ref` can point to: scene objects, components and shared assets.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  /// The object's name (for components: the name of their scene object).
  virtual const std::string& name() const { return name_; }
  /// Renames the object.
  void set_name(std::string name) { name_ = std::move(name); }
  /// False once the object was destroyed (objects) or detached from its object (components).
  bool alive() const { return alive_; }

 protected:
  void mark_dead() { alive_ = false; }

 private:
  std::string name_;
  bool alive_ = true;
};

}  // namespace engine
