/*
 * Guarded access to lists of object references, where a bad index or an empty entry is skipped
 * instead of dereferenced.
 */
#include "effects/ObjectList.h"

namespace effects {

engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  // A list of 3 accepts 0 to 2; -1 gives nullptr here, before the cast could turn it into a huge
  // index.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void set_entry_shown(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                     bool shown) {
  if (engine::GameObject* object = entry(list, index)) object->set_active(shown);
}

void hide_all(const std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const auto& object : list) {
    if (object) object->set_active(false);
  }
}

}  // namespace effects
