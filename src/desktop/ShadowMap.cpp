/*
 * Holds a depth texture drawn from the sun's side and computes the matrix for it. fit wraps the
 * near part of the camera's view in a sphere and returns the light's projection times view; begin
 * then readies the texture for drawing the casters. The constructor, the destructor and begin need
 * a current GL context, while fit is plain arithmetic.
 */
#include "desktop/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::desktop {
namespace {

// Casters this far beyond the fitted sphere towards the sun (tall buildings, trees) still cast.
constexpr float kCasterReach = 80.0f;

}  // namespace

ShadowMap::ShadowMap(int side) : side_(side) {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the result of a depth comparison instead of the depth, and linear
  // filtering blends neighbouring results into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so colour output and reading are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

glm::mat4 ShadowMap::fit(const glm::mat4& camera, float near_clip, float far_clip, float distance,
                         glm::vec3 sun_direction, int side) {
  // The camera's frustum from its near plane to `distance`, as eight corners in the world.
  const glm::mat4 inverse = glm::inverse(camera);
  // The share of the near-to-far span to cover: near 1, far 101 and distance 51 give 0.5. A
  // distance beyond the far plane covers it all.
  const float t =
      std::clamp((distance - near_clip) / std::max(far_clip - near_clip, 1e-3f), 0.0f, 1.0f);
  std::array<glm::vec3, 8> corners;
  int k = 0;
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f);
      const glm::vec4 f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
      const glm::vec3 near_point = glm::vec3(n) / n.w, far_point = glm::vec3(f) / f.w;
      corners[static_cast<std::size_t>(k++)] = near_point;
      // Along each corner ray, eye depth grows linearly with the distance travelled.
      corners[static_cast<std::size_t>(k++)] = near_point + (far_point - near_point) * t;
    }
  }
  glm::vec3 centre{0.0f};
  for (const glm::vec3& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // A sphere does not change size as the camera turns, so neither do the texels.
  radius = std::ceil(radius);
  const glm::vec3 sun = glm::normalize(sun_direction);
  // An up vector parallel to the sun would leave lookAt without a sideways axis, so a nearly
  // vertical sun uses z.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looking from the origin and not from the sphere's centre keeps the texel grid fixed in the
  // world while the camera moves.
  const glm::mat4 look = glm::lookAt(glm::vec3(0.0f), sun, up);
  glm::vec3 c = glm::vec3(look * glm::vec4(centre, 1.0f));
  // The centre moves in whole texels, or shadow edges would shimmer as the camera travels. Radius
  // 64 on 2048 texels gives 0.0625 units each, so c.x 10.1 snaps to 10.0625.
  const float texel = 2.0f * radius / static_cast<float>(side);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                          -c.z - radius - kCasterReach, -c.z + radius);
  return projection * look;
}

// The framebuffer and viewport stay set afterwards, so the caller must set its own before drawing
// the scene.
void ShadowMap::begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, side_, side_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::desktop
