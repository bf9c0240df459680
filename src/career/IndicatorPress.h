#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace career {

/// One press of an indicator button, the same on either side: a lit side goes out; an unlit one
/// lights and puts the other side out (and the other button's `isOn`, when it has lights), so
/// that at most one side shows.
void press_indicator(bool& is_on, const std::vector<engine::Ref<engine::GameObject>>& own_lights,
                     const std::vector<engine::Ref<engine::GameObject>>& other_lights,
                     bool* other_is_on);

}  // namespace career
