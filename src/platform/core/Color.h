#pragma once

namespace engine {

/// A colour as red, green, blue and alpha, each 0 to 1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
