#include "desktop/Minimap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/TextureCache.h"
#include "desktop/UiBatch.h"
#include "desktop/UiRenderer.h"
#include "desktop/WorldRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/extras/MinimapMarker.h"
#include "platform/media/Camera.h"

namespace engine::desktop {
namespace {

constexpr float kAltitude = 400.0f;
// How far out, in the map's normalised coordinates, marks still sit on the map.
constexpr float kEdge = 0.9f;

// Where the map looks from: the player's car, else the rendering camera, else the origin.
const Transform* centre_object(const Scene& scene) {
  if (GameObject* player = scene.find_with_tag("Player")) return &player->transform();
  if (const Camera* camera = Camera::rendering(scene)) return &camera->transform();
  return nullptr;
}

bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

// The heading in degrees of a forward direction across the ground (0 north, 90 east).
float heading_of(const glm::vec3& forward) {
  if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) return 0.0f;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

View top_down(glm::vec3 centre, float heading, float aspect) {
  View v;
  v.fog = false;
  v.lit = false;
  v.position = centre + glm::vec3(0, kAltitude, 0);
  // Pitched 90 degrees to look down, then turned with the car: its heading is up on the map, so
  // that left on the map is left at the wheel.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) *
                         glm::mat4_cast(Transform::euler_to_quat({90, heading, 0}));
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  v.projection = glm::ortho(-Minimap::kRange * aspect, Minimap::kRange * aspect, -Minimap::kRange,
                            Minimap::kRange, 1.0f, kAltitude * 2.0f);
  return v;
}

// A stop beyond the map's range: an arrow on the map's edge, on the line from the car towards it,
// pointing out; the stop the car is headed for is drawn larger.
template <typename ToMap>
void draw_edge_arrow(UiBatch& batch, glm::vec2 ndc, const Color& color, bool target,
                     const ToMap& to_map) {
  const glm::vec2 dir = glm::normalize(ndc);
  const glm::vec2 tip_ndc = ndc * (kEdge / std::max(std::abs(ndc.x), std::abs(ndc.y)));
  const float size = target ? 13.0f : 9.0f;
  const glm::vec2 tip = to_map(tip_ndc);
  const glm::vec2 side{-dir.y, dir.x};
  const glm::vec2 back = tip - dir * size * 1.6f;
  batch.triangles({tip + dir * 2.0f, back + side * (size + 2), back - side * (size + 2)}, {},
                  {0, 0, 0, 0.6f});
  batch.triangles({tip, back + side * size, back - side * size}, {}, color);
}

}  // namespace

std::optional<Rect> Minimap::placement(const Scene& scene) {
  if (GameObject* spot = scene.find("Minimap")) {
    if (const auto* rt = spot->get_component<RectTransform>()) return rt->canvas_rect();
  }
  if (!MinimapMarker::shown(scene).empty()) {
    const Rect screen = RectTransform::screen_rect();
    return Rect{screen.x + screen.width - (kCanvasSize.x - kDefaultRect.x),
                screen.y + screen.height - (kCanvasSize.y - kDefaultRect.y), kDefaultRect.width,
                kDefaultRect.height};
  }
  return std::nullopt;
}

void Minimap::draw(const Scene& scene, const CanvasViewport& framebuffer) {
  const std::optional<Rect> where = placement(scene);
  if (!where || !finite(*where) || where->width < 8 || where->height < 8) return;
  const Rect r = *where;
  const Transform* centre = centre_object(scene);
  const glm::vec3 at = centre ? centre->position() : glm::vec3(0);
  if (!std::isfinite(at.x) || !std::isfinite(at.z)) return;
  const float heading = centre ? heading_of(centre->forward()) : 0.0f;
  const View view = top_down(at, std::isfinite(heading) ? heading : 0.0f, r.width / r.height);

  // The scene places the map; whatever it says, the pixel box stays within the framebuffer.
  const glm::vec2 fb_size = framebuffer.window_size();
  const glm::vec2 lo =
      glm::clamp(framebuffer.window_from_canvas({r.x, r.y}), glm::vec2(0), fb_size);
  const glm::vec2 hi = glm::clamp(framebuffer.window_from_canvas({r.x + r.width, r.y + r.height}),
                                  glm::vec2(0), fb_size);
  const glm::ivec2 box_lo(lo), box_size(hi - lo);
  if (box_size.x < 2 || box_size.y < 2) return;
  const glm::ivec2 fb(fb_size);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box_lo.x, box_lo.y, box_size.x, box_size.y);
  glViewport(box_lo.x, box_lo.y, box_size.x, box_size.y);
  glClearColor(0.45f, 0.6f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_.draw_meshes(scene, view, false);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);

  const glm::mat4 vp = view.projection * view.view;
  auto ndc_of = [&](glm::vec3 world) {
    const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
    return glm::vec2(clip) / clip.w;
  };
  auto to_map = [&](glm::vec2 ndc) {
    return glm::vec2(r.x, r.y) + (ndc * 0.5f + 0.5f) * glm::vec2(r.width, r.height);
  };
  batch_.begin(framebuffer);
  batch_.frame(r, {1, 1, 1, 0.85f}, 3);
  const MinimapMarker* target = MinimapMarker::nearest(scene, at);
  for (const MinimapMarker* marker : MinimapMarker::shown(scene)) {
    const glm::vec2 ndc = ndc_of(marker->transform().position());
    if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y)) continue;
    if (std::max(std::abs(ndc.x), std::abs(ndc.y)) > kEdge) {
      draw_edge_arrow(batch_, ndc, marker->color, marker == target, to_map);
      continue;
    }
    const glm::vec2 p = to_map(ndc);
    const float big = marker == target ? 3.0f : 0.0f;
    batch_.rect({p.x - 9 - big, p.y - 9 - big, 18 + 2 * big, 18 + 2 * big}, {0, 0, 0, 0.5f},
                batch_.textures().disc());
    batch_.rect({p.x - 7 - big, p.y - 7 - big, 14 + 2 * big, 14 + 2 * big}, marker->color,
                batch_.textures().disc());
    if (!marker->label.empty()) {
      batch_.text({p.x - 60, p.y + 8, 120, 20}, marker->label, 14, Color::white(), {},
                  UiRenderer::outline_for(Color::white()));
    }
  }
  if (centre != nullptr) {
    // Heading up: the car's arrow always points to the top of the map.
    const glm::vec2 c = to_map(ndc_of(at));
    const glm::vec2 f{0, 1}, side{1, 0};
    batch_.triangles({c + f * 11.0f, c - f * 7.0f + side * 7.0f, c - f * 7.0f - side * 7.0f}, {},
                     {1, 1, 1, 1});
  }
  batch_.end();
}

}  // namespace engine::desktop
