#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine::desktop {

/// One paper flake of a burst as it is at some moment.
struct Flake {
  glm::vec3 position{0.0f};
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  ///< the axis it tumbles about
  float angle = 0.0f;                ///< radians turned about `axis`
  glm::vec3 color{1.0f};             ///< as shown (sRGB)
  float fade = 1.0f;                 ///< 1 in the air, down to 0 as it lies on the ground
};

/// A burst of confetti thrown up from a point: every flake follows from its number and the
/// burst's age alone, so the burst needs no state and looks the same on every run.
class ConfettiBurst {
 public:
  static constexpr int kFlakes = 110;
  /// Seconds from the burst to the last flake gone.
  static constexpr float kLifetime = 5.0f;
  /// The flakes' edge, in metres.
  static constexpr float kFlakeSize = 0.14f;

  /// Flake `index` of a burst from `origin` over ground at `ground_y`, spreading about `spread`
  /// metres, `age` seconds after it began; empty before the burst, after its lifetime and for an
  /// index past the last flake.
  static std::optional<Flake> flake(int index, glm::vec3 origin, float ground_y, float spread,
                                    float age);
};

}  // namespace engine::desktop
