#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when game code uses an empty or dead `Ref`; the engine catches it around every callback.
class MissingReference : public std::runtime_error {
 public:
  /// `field` names the holder's field (may be empty), `target` the object it last held (may be
  /// empty).
  MissingReference(const std::string& field, const std::string& target)
      : std::runtime_error(describe(field, target)) {}

 private:
  static std::string describe(const std::string& field, const std::string& target) {
    std::string text = "missing reference";
    if (!field.empty()) text += " '" + field + "'";
    text += target.empty() ? " (never set)" : " (object '" + target + "' was destroyed)";
    return text;
  }
};

}  // namespace engine
