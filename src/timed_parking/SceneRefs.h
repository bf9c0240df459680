#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The timed parking scene sets these fields, and its lists may be shorter than a level number or
// a hit count asks for. A missing panel skips its own switch only, so that a fail or a completion
// never stops halfway through its steps.
namespace timed_parking {

/// Shows or hides `object`; nothing when it is empty.
void set_shown(const engine::Ref<engine::GameObject>& object, bool shown);

/// Entry `index` of `list`, or nullptr when out of range or empty.
template <typename T>
T* entry(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

/// Entry `index` of `list` as a Ref (empty when out of range), for sequences that take a clip.
template <typename T>
engine::Ref<T> entry_ref(const std::vector<engine::Ref<T>>& list, int index) {
  return engine::Ref<T>(entry(list, index));
}

/// Seconds as the level's displays show them: rounded to `decimals` places.
std::string seconds_text(float seconds, int decimals);

}  // namespace timed_parking
