#pragma once

namespace engine {

struct TypeInfo;

namespace registry_detail {
/// Where the registry records the type description of T once built.
template <typename T>
const TypeInfo*& slot() {
  static const TypeInfo* info = nullptr;
  return info;
}
}  // namespace registry_detail

/// The registered type of T, or nullptr when T is not registered.
template <typename T>
const TypeInfo* type_info_of() {
  return registry_detail::slot<T>();
}

}  // namespace engine
