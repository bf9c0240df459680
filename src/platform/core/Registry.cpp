/*
 * Turns queued type registrations into a lookup table by name and C++ type, then serves creation,
 * calls by name and static resets from it. The first use of the instance runs the queued
 * descriptions, merges inherited entries and captures static values, in that order. The helpers at
 * the end convert loosely typed values to concrete argument types and throw ValueError on a
 * mismatch.
 */
#include "platform/core/Registry.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

template <typename Info>
const Info* find_named(const std::vector<Info>& list, std::string_view name) {
  for (const auto& entry : list) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
  return find_named(fields, n);
}
const MethodInfo* TypeInfo::method(std::string_view n) const {
  return find_named(methods, n);
}
const SequenceInfo* TypeInfo::sequence(std::string_view n) const {
  return find_named(sequences, n);
}
const StaticInfo* TypeInfo::static_field(std::string_view n) const {
  return find_named(statics, n);
}

std::vector<Registry::Pending>& Registry::pending() {
  // A function-local static exists from its first use, so registrars in other source files can
  // queue types whatever the order of static initialization.
  static std::vector<Pending> list;
  return list;
}

Registry& Registry::instance() {
  // Map nodes keep their addresses when the map is moved, so TypeInfo pointers stored during build
  // stay valid in the returned registry.
  static Registry registry = [] {
    Registry r;
    r.build();
    return r;
  }();
  return registry;
}

void Registry::build() {
  for (const Pending& p : pending()) {
    auto [it, inserted] = types_.try_emplace(p.name);
    if (!inserted) continue;  // a second registration of a name keeps the first
    it->second.name = p.name;
    p.build(it->second);
    by_type_[p.type] = &it->second;
  }
  // Merging waits until each queued type is described, since a base may be registered after its
  // derived type.
  for (auto& [name, info] : types_) merge_bases(info, 0);
  for (auto& [name, info] : types_) {
    // Before capture the stored start value is just a default-constructed one, so a reset must not
    // come earlier.
    for (auto& s : info.statics) s.capture();
  }
}

void Registry::merge_bases(TypeInfo& info, int depth) {
  if (depth > 16) return;  // a base chain this deep can only be a registration mistake
  // Taking the bases out marks the type as merged: a later visit finds none and adds nothing,
  // which also ends a cycle of bases.
  auto bases = std::move(info.bases);
  info.bases.clear();
  for (const auto& base_type : bases) {
    auto it = by_type_.find(base_type);
    // An unregistered base contributes nothing.
    if (it == by_type_.end()) continue;
    auto& base = const_cast<TypeInfo&>(*it->second);
    // The base is completed first, so with C from B and B from A, B receives A's entries before C
    // copies them. If two bases share a name, the one listed first wins. Statics and order are not
    // inherited.
    merge_bases(base, depth + 1);
    // The derived type's own entries win over the base's entries of the same name.
    for (const auto& f : base.fields) {
      if (!info.field(f.name)) info.fields.push_back(f);
    }
    for (const auto& m : base.methods) {
      if (!info.method(m.name)) info.methods.push_back(m);
    }
    for (const auto& s : base.sequences) {
      if (!info.sequence(s.name)) info.sequences.push_back(s);
    }
  }
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::shared_ptr<Component> Registry::create(std::string_view name) const {
  const TypeInfo* info = find(name);
  // The factory is empty for abstract types and those without a default constructor.
  if (info == nullptr || !info->factory) return nullptr;
  auto component = info->factory();
  component->type_ = info;
  return component;
}

void Registry::call(Component& component, std::string_view method, const Value& arg) {
  // A component without type info fails like one with an unknown method. Argument conversion
  // happens inside the stored call and can throw too.
  const TypeInfo* info = component.type_info();
  const MethodInfo* m = info ? info->method(method) : nullptr;
  if (m == nullptr) {
    throw ValueError(fmt::format("{} has no method '{}'", component.type_name(), method));
  }
  m->call(component, arg);
}

void Registry::reset_statics() const {
  for (const auto& [name, info] : types_) {
    for (const auto& s : info.statics) s.reset();
  }
}

namespace codec_detail {

int to_int(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  // Whole floats are accepted: 3.0 gives 3, while 2.5 throws. The bound stays below the largest
  // 32-bit int, 2147483647, so the cast cannot overflow.
  if (auto* f = std::get_if<float>(&v);
      f && std::isfinite(*f) && std::floor(*f) == *f && std::abs(*f) < 2.1e9f) {
    return static_cast<int>(*f);
  }
  throw ValueError("expected an integer, got " + value_to_string(v));
}

float to_float(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  // Large integers may be rounded: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  throw ValueError("expected a number, got " + value_to_string(v));
}

bool to_bool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  throw ValueError("expected true or false, got " + value_to_string(v));
}

std::string to_text(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  throw ValueError("expected a text, got " + value_to_string(v));
}

Object* object_of(const Value& v) {
  // An unset value is a valid null object, not an error.
  if (std::holds_alternative<std::monostate>(v)) return nullptr;
  if (auto* o = std::get_if<Object*>(&v)) return *o;
  throw ValueError("expected an object, got " + value_to_string(v));
}

float json_number(const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_number()) ctx.fail("expected a number");
  const double d = j.get<double>();
  if (!std::isfinite(d)) ctx.fail("number is not finite");
  return static_cast<float>(d);
}

}  // namespace codec_detail

namespace registry_detail {
GameObject* game_object_of(const Value& v) {
  Object* o = codec_detail::object_of(v);
  if (o == nullptr) return nullptr;
  // A component stands for the object carrying it, and a detached one gives null. Other kinds of
  // Object, such as assets, reach the throw.
  if (auto* c = dynamic_cast<Component*>(o)) return c->attached() ? &c->game_object() : nullptr;
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  throw ValueError("expected an object, got " + value_to_string(v));
}
}  // namespace registry_detail

}  // namespace engine
