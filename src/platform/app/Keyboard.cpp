/*
 * Stores for each key the number of the frame in which it counts as down and compares that with
 * the engine's frame count. A press is stamped one frame ahead and lapses by itself, so nothing
 * has to clear it.
 */
#include "platform/app/Keyboard.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"

namespace engine {
namespace {

// Must follow the order of Key, because from_name casts an index here to a Key; the size also sets
// how many stamps are kept.
constexpr std::array<std::string_view, 1> kKeyNames{"DownArrow"};

// Frame numbers start at 1, so 0 never matches a frame.
struct KeyboardState : FrameHooks {
  std::array<std::uint64_t, kKeyNames.size()> down_frame{};
};

KeyboardState* state() {
  return Engine::exists() ? Engine::current().subsystem<KeyboardState>() : nullptr;
}

std::size_t index_of(Key key) {
  return static_cast<std::size_t>(key);
}

const bool registered = (Engine::add_subsystem_factory([](Engine&) -> std::unique_ptr<FrameHooks> {
                           return std::make_unique<KeyboardState>();
                         }),
                         true);

}  // namespace

void Keyboard::press(Key key) {
  // Without an engine the press is dropped. At frame count 41 it stores 42.
  if (KeyboardState* s = state())
    s->down_frame.at(index_of(key)) = Engine::current().frame_count + 1;
}

bool Keyboard::key_down(Key key) {
  const KeyboardState* s = state();
  return s != nullptr && s->down_frame.at(index_of(key)) == Engine::current().frame_count;
}

bool Keyboard::from_name(std::string_view name, Key& key) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) {
      key = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
