#pragma once

namespace engine::desktop {

/// The procedural textures the world is drawn with, made once (needs a current GL context).
class WorldTextures {
 public:
  WorldTextures();
  ~WorldTextures();
  WorldTextures(const WorldTextures&) = delete;
  WorldTextures& operator=(const WorldTextures&) = delete;

  /// Tiling value noise: broad blotches in red, finer grain in green (clouds).
  unsigned noise() const { return noise_; }
  /// A white spot fading smoothly to transparent at its rim (glows, blob shadows, particles).
  unsigned soft_spot() const { return soft_spot_; }
  /// A white ring with a faint inside, transparent elsewhere (target markers).
  unsigned ring() const { return ring_; }

 private:
  unsigned noise_ = 0;
  unsigned soft_spot_ = 0;
  unsigned ring_ = 0;
};

}  // namespace engine::desktop
