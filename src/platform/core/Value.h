#pragma once

#include <string>
#include <variant>

namespace engine {

class Object;

/// A field value or call argument passed by name: nothing, a boolean, number, text or object.
using Value = std::variant<std::monostate, bool, int, float, std::string, Object*>;

/// The value as text, for messages ("5", "0.3", "true", "\"text\"", "<none>", an object's name).
std::string value_to_string(const Value& value);

}  // namespace engine
