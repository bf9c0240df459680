/*
 * Draws a small overhead view of the scene into a rectangle of the finished frame. A draw first
 * asks for the rectangle, then picks the object to centre on, renders the world's meshes through
 * an orthographic camera into that pixel box, and finally lays the frame, markers and arrow over
 * it with the 2D batch. The same view and projection place both the meshes and the markers, so the
 * two layers agree. The map keeps north up; the arrow alone shows the heading.
 */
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

// The orthographic box spans kRange metres up and down and kRange times `aspect` sideways, so a
// metre is equally long on both axes: a 300 by 150 rectangle shows 180 m to each side and 90 m to
// the north and south.
View top_down(glm::vec3 centre, float aspect) {
  View v;
  v.fog = false;
  v.lit = false;
  v.position = centre + glm::vec3(0, kAltitude, 0);
  // Pitched 90 degrees: looking down, with north (+z) at the top and east (+x) to the right.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) *
                         glm::mat4_cast(Transform::euler_to_quat({90, 0, 0}));
  // The z flip turns the engine's forward (+z) into the -z that OpenGL looks along.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  // With the eye 400 m above the centre, depths 1 to 800 keep what lies from 399 m above it to 400
  // m below.
  v.projection = glm::ortho(-Minimap::kRange * aspect, Minimap::kRange * aspect, -Minimap::kRange,
                            Minimap::kRange, 1.0f, kAltitude * 2.0f);
  return v;
}

}  // namespace

std::optional<Rect> Minimap::placement(const Scene& scene) {
  if (GameObject* spot = scene.find("Minimap")) {
    if (const auto* rt = spot->get_component<RectTransform>()) return rt->canvas_rect();
  }
  // This is also reached when an object named "Minimap" exists but has no RectTransform. The
  // default rectangle keeps its distance to the right and top edges, whatever the size of the
  // screen rectangle.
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
  // NaN fails every comparison, so the size tests alone would let it through. The minimum height
  // also keeps the aspect division below away from zero.
  if (!where || !finite(*where) || where->width < 8 || where->height < 8) return;
  const Rect r = *where;
  const Transform* centre = centre_object(scene);
  const glm::vec3 at = centre ? centre->position() : glm::vec3(0);
  if (!std::isfinite(at.x) || !std::isfinite(at.z)) return;
  const View view = top_down(at, r.width / r.height);

  // The scene places the map; whatever it says, the pixel box stays within the framebuffer.
  const glm::vec2 fb_size = framebuffer.window_size();
  const glm::vec2 lo =
      glm::clamp(framebuffer.window_from_canvas({r.x, r.y}), glm::vec2(0), fb_size);
  const glm::vec2 hi = glm::clamp(framebuffer.window_from_canvas({r.x + r.width, r.y + r.height}),
                                  glm::vec2(0), fb_size);
  const glm::ivec2 box_lo(lo), box_size(hi - lo);
  if (box_size.x < 2 || box_size.y < 2) return;
  const glm::ivec2 fb(fb_size);
  // glClear ignores the viewport but obeys the scissor box; without it the clear would wipe the
  // whole frame. Depth is cleared too, so that the main view's depths don't hide the map.
  glEnable(GL_SCISSOR_TEST);
  glScissor(box_lo.x, box_lo.y, box_size.x, box_size.y);
  glViewport(box_lo.x, box_lo.y, box_size.x, box_size.y);
  glClearColor(0.45f, 0.6f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_.draw_meshes(scene, view, false);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);

  const glm::mat4 vp = view.projection * view.view;
  // The clamp holds far markers just inside the border. On a 230 wide map, a marker 45 m east has
  // ndc 0.5 and lands 172.5 from the left; one 200 m east is held at 0.94 and lands at 223.1.
  auto to_map = [&](glm::vec3 world) {
    const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-0.94f), glm::vec2(0.94f));
    return glm::vec2(r.x, r.y) + (ndc * 0.5f + 0.5f) * glm::vec2(r.width, r.height);
  };
  batch_.begin(framebuffer);
  batch_.frame(r, {1, 1, 1, 0.85f}, 3);
  for (const MinimapMarker* marker : MinimapMarker::shown(scene)) {
    const glm::vec2 p = to_map(marker->transform().position());
    batch_.rect({p.x - 9, p.y - 9, 18, 18}, {0, 0, 0, 0.5f}, batch_.textures().disc());
    batch_.rect({p.x - 7, p.y - 7, 14, 14}, marker->color, batch_.textures().disc());
    if (!marker->label.empty()) {
      batch_.text({p.x - 60, p.y + 8, 120, 20}, marker->label, 14, Color::white(), {},
                  UiRenderer::outline_for(Color::white()));
    }
  }
  if (centre != nullptr) {
    const glm::vec3 f3 = centre->forward();
    // Looking straight up or down leaves no horizontal heading, and normalizing a zero vector
    // gives NaN, so the arrow then points north.
    glm::vec2 f{f3.x, f3.z};
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec2(0, 1);
    const glm::vec2 side{f.y, -f.x};
    const glm::vec2 c = to_map(at);
    batch_.triangles({c + f * 11.0f, c - f * 7.0f + side * 7.0f, c - f * 7.0f - side * 7.0f}, {},
                     {1, 1, 1, 1});
  }
  batch_.end();
}

}  // namespace engine::desktop
