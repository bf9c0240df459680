#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::ads::detail {

/// Name of an enumerator from a table in enumerator order; "?" for a value outside the table.
template <typename E, std::size_t N>
std::string_view enum_name(E value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view("?");
}

/// Whether two names are equal ignoring ASCII letter case.
constexpr bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

/// The enumerator whose table name matches `text` in any letter case, as the runner's scripts
/// write them in lower case.
template <typename E, std::size_t N>
std::optional<E> enum_from_name(std::string_view text,
                                const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (same_name(text, names[i])) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace engine::ads::detail
