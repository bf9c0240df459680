#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Effect lists come from scenes and may be shorter than their settings ask for or hold empty
// entries; every switch goes through here so that a short list never indexes outside itself.
namespace effects {

/// Entry `index` of `list`, or nullptr when out of range or empty.
engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index);

/// Shows or hides entry `index` of `list`; nothing when there is no such entry.
void set_entry_shown(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                     bool shown);

/// Hides every entry of `list`.
void hide_all(const std::vector<engine::Ref<engine::GameObject>>& list);

}  // namespace effects
