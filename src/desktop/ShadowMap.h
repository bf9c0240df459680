#pragma once

#include <glm/glm.hpp>

namespace engine::desktop {

/// The sun's depth picture of what is near the camera: one map fitted to the camera's view,
/// compared per pixel with hardware filtering.
class ShadowMap {
 public:
  /// A square map of `side` texels (needs a current GL context).
  explicit ShadowMap(int side);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// The sun's view-projection that holds every point the camera sees up to `distance` away,
  /// from the camera's view-projection `camera`; the map's centre moves in whole texels so that
  /// shadow edges stand still while the camera turns and moves.
  static glm::mat4 fit(const glm::mat4& camera, float near_clip, float far_clip, float distance,
                       glm::vec3 sun_direction, int side);

  /// Binds the map as the render target and clears it.
  void begin() const;
  /// The depth texture, set up for comparison sampling.
  unsigned texture() const { return depth_; }
  /// Texels a side.
  int side() const { return side_; }

 private:
  int side_;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
};

}  // namespace engine::desktop
