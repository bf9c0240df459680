#include "desktop/ConfettiBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::desktop {
namespace {

// Paper's weight less the lift of its flutter: it drifts down rather than drops.
constexpr float kGravity = 5.0f;
// Air drag per second: paper soon falls at its slow terminal speed (gravity / drag).
constexpr float kDrag = 3.5f;
// Seconds a landed flake takes to fade.
constexpr float kFadeSeconds = 0.8f;

constexpr std::array<glm::vec3, 6> kColours{{
    {1.0f, 0.33f, 0.55f},
    {1.0f, 0.84f, 0.2f},
    {0.3f, 0.75f, 1.0f},
    {0.45f, 0.9f, 0.4f},
    {1.0f, 1.0f, 1.0f},
    {0.75f, 0.45f, 1.0f},
}};

// A number in [0, 1) from a flake's index and a salt, the same on every run.
float hash(int index, int salt) {
  auto h = static_cast<unsigned>(index) * 747796405u + static_cast<unsigned>(salt) * 2891336453u;
  h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
  h = (h >> 22u) ^ h;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Height gained `t` seconds after leaving at `up` m/s against drag and gravity.
float rise(float up, float t) {
  const float carried = (1.0f - std::exp(-kDrag * t)) / kDrag;
  return up * carried - kGravity / kDrag * (t - carried);
}

}  // namespace

std::optional<Flake> ConfettiBurst::flake(int index, glm::vec3 origin, float ground_y, float spread,
                                          float age) {
  if (index < 0 || index >= kFlakes || age < 0.0f || age > kLifetime) return std::nullopt;
  const float heading = hash(index, 1) * 2.0f * std::numbers::pi_v<float>;
  const float out = (0.35f + 0.65f * hash(index, 2)) * spread * kDrag;
  const float up = 11.0f + 7.0f * hash(index, 3);
  const float flutter = 3.0f + 3.0f * hash(index, 4);
  const glm::vec3 outward = glm::vec3(std::cos(heading), 0.0f, std::sin(heading)) * out;
  const auto at = [&](float t) {
    glm::vec3 p = origin + outward * (1.0f - std::exp(-kDrag * t)) / kDrag;
    p.y += rise(up, t);
    // Paper flutters side to side as it falls.
    p.x += std::sin(t * flutter + heading) * 0.25f * std::min(t, 1.0f);
    return p;
  };
  Flake f;
  f.position = at(age);
  f.axis = glm::normalize(glm::vec3(hash(index, 5) - 0.5f, 0.4f, hash(index, 6) - 0.5f));
  f.angle = age * (4.0f + 8.0f * hash(index, 7));
  f.color = kColours[static_cast<std::size_t>(index) % kColours.size()];
  const float floor = ground_y + 0.02f;
  if (f.position.y <= floor && age > 0.2f) {
    // Landed: it lies flat where it fell and fades. The moment of landing is found by search,
    // as the rise first climbs and then only falls.
    float lo = 0.2f, hi = age;
    for (int i = 0; i < 20; ++i) {
      const float mid = 0.5f * (lo + hi);
      (at(mid).y > floor ? lo : hi) = mid;
    }
    f.position = at(hi);
    f.position.y = floor;
    f.angle = 0.0f;
    f.fade = std::clamp(1.0f - (age - hi) / kFadeSeconds, 0.0f, 1.0f);
    if (f.fade <= 0.0f) return std::nullopt;
  }
  return f;
}

}  // namespace engine::desktop
