/*
 * Draws a scene's meshes with one instanced shader, plus a checkered ground and a gradient sky.
 * draw() clears the framebuffer and turns the scene's camera into a View, which draw_meshes() can
 * also take directly. collect() culls against the frustum and fills items_, and draw_items() goes
 * through that list twice, opaque items first and transparent ones last, with ground and sky in
 * between when wanted. Each pass sorts its share, uploads it to the shared instance buffer and
 * draws each run of alike items in one call. Passes depend on the GL state left by earlier ones,
 * so depth writes, blending and the ground flag are put back after use.
 */
#include "desktop/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/GlProgram.h"
#include "desktop/TextureCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"

namespace engine::desktop {
namespace {

// Light and fog are worked out per vertex: the shapes are flat-faced boxes and cylinders, and on
// a software renderer every instruction per pixel counts.
const char* kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;
layout(location = 7) in vec3 normal_x;
layout(location = 8) in vec3 normal_y;
layout(location = 9) in vec3 normal_z;
layout(location = 10) in vec4 tint;
layout(location = 11) in vec4 emission_lit;
uniform mat4 view_projection;
uniform vec3 camera_position;
uniform vec3 sky_color;
uniform vec3 sun_direction;
uniform float fog_amount;
uniform int flat_colours;
out vec2 v_uv;
out vec2 v_ground;
out float v_fog;
flat out vec4 v_color;
flat out vec3 v_emission;
out vec3 v_light;
void main() {
  vec4 world = model * vec4(position, 1.0);
  vec3 n = normalize(mat3(normal_x, normal_y, normal_z) * normal);
  float sun = max(dot(n, -sun_direction), 0.0);
  // A weak light from the viewer keeps the faces turned from the sun readable.
  float fill = max(dot(n, normalize(camera_position - world.xyz)), 0.0);
  vec3 ambient = mix(vec3(0.36, 0.34, 0.31), sky_color * 0.8, n.y * 0.5 + 0.5);
  v_light = emission_lit.w > 0.5 && flat_colours == 0 ? ambient + vec3(1.0, 0.96, 0.88) * sun * 0.8 + fill * 0.18
                                 : vec3(1.0);
  v_uv = uv;
  v_ground = world.xz / 4.0;
  float distance = length(world.xyz - camera_position);
  float fog = clamp((distance - 60.0) / 500.0, 0.0, 1.0);
  v_fog = fog * fog * fog_amount;
  v_color = tint;
  v_emission = emission_lit.rgb;
  gl_Position = view_projection * world;
}
)";

// The ground ignores tint and texture and takes its colour from the world position, in cells 4
// units wide. GLSL's mod rounds down, so negative cells alternate too: cell (-3, 2) sums to -1 and
// gives 1, the second green. Emission is added after the light, and fog is mixed in last so that
// it covers both.
const char* kLitFragment = R"(
in vec2 v_uv;
in vec2 v_ground;
in float v_fog;
flat in vec4 v_color;
flat in vec3 v_emission;
in vec3 v_light;
uniform sampler2D albedo_map;
uniform int textured;
uniform int ground;
uniform vec3 horizon_color;
out vec4 out_color;
void main() {
  vec4 albedo = v_color;
  if (textured == 1) albedo *= texture(albedo_map, v_uv);
  if (ground == 1) {
    vec2 cell = floor(v_ground);
    float checker = mod(cell.x + cell.y, 2.0);
    albedo = vec4(mix(vec3(0.36, 0.55, 0.27), vec3(0.33, 0.51, 0.25), checker), 1.0);
  }
  vec3 shade = albedo.rgb * v_light + v_emission;
  out_color = vec4(mix(shade, horizon_color, v_fog), albedo.a);
}
)";

// One oversized triangle covers the whole clip square, its corners picked by gl_VertexID, so no
// vertex buffer is needed. Unprojecting each corner at the near and far planes gives the view ray
// through it. With z equal to w the sky lands at depth 1, behind everything drawn.
const char* kSkyVertex = R"(
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 inverse_view_projection;
out vec3 v_direction;
void main() {
  vec2 p = corners[gl_VertexID];
  vec4 near_point = inverse_view_projection * vec4(p, -1.0, 1.0);
  vec4 far_point = inverse_view_projection * vec4(p, 1.0, 1.0);
  v_direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Directions below the horizon clamp to 0 and keep the plain horizon colour. The exponent under 1
// makes the blend rise fast near the horizon: at up = 0.1 it is already about 0.28 of the way to
// the zenith.
const char* kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 sky_color;
uniform vec3 horizon_color;
out vec4 out_color;
void main() {
  float up = normalize(v_direction).y;
  vec3 zenith = sky_color * 0.85;
  out_color = vec4(mix(horizon_color, zenith, pow(clamp(up, 0.0, 1.0), 0.55)), 1.0);
}
)";

// The direction in which the light travels, so the shader negates it before comparing it with a
// normal.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
constexpr float kGroundSize = 3000.0f;

// Both the sky and the fog take their horizon colour from here, so distant meshes fade into the
// same colour the sky has behind them. A sky red of 0.53 gives 0.725.
glm::vec3 horizon_of(const glm::vec3& sky) {
  return glm::mix(sky, glm::vec3(0.92f, 0.94f, 0.96f), 0.5f);
}

glm::vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// The six planes of the view frustum, to skip meshes that cannot be seen.
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& m) {
  // glm indexes by column first, so each row has to be gathered across the four columns.
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
      r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // A point is inside the clip volume when -w <= x, y, z <= w. The left side, for example, is w +
  // x >= 0, which is row 3 plus row 0. All six planes therefore point inward, and they are not
  // normalised.
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool sphere_visible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
  for (const glm::vec4& p : planes) {
    // The radius is scaled by the plane normal's length because the planes are not normalised.
    // Near a frustum corner a sphere may pass although it is out of view, which costs a draw but
    // never drops a visible mesh.
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return false;
  }
  return true;
}

}  // namespace

// One drawn copy of a shape, as the instanced shader reads it.
struct MeshInstance {
  glm::mat4 model;
  // The columns of the normal matrix, each padded to a vec4. point_instances() reads three floats
  // from each and steps by the full vec4.
  glm::vec4 normal[3];
  glm::vec4 color;
  glm::vec4 emission_lit;  // emission colour, and 1 in w when lit
};

struct WorldRenderer::Item {
  MeshShape shape;
  unsigned texture;
  bool mirrored;
  float distance;
  MeshInstance instance;

  // Compares just what needs a GL change between draw calls: the vertex array, the texture and the
  // winding. Distance and instance data may differ within a batch.
  bool same_batch(const Item& o) const {
    return shape == o.shape && texture == o.texture && mirrored == o.mirrored;
  }
};

namespace {

MeshInstance make_instance(const glm::mat4& model, const glm::vec4& color,
                           const glm::vec3& emission, bool lit) {
  MeshInstance i;
  i.model = model;
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling: a scale
  // of (2, 1, 1) turns into (0.5, 1, 1). The vertex shader normalises the result.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
  for (int c = 0; c < 3; ++c) i.normal[c] = glm::vec4(n[c], 0.0f);
  i.color = color;
  i.emission_lit = glm::vec4(emission, lit ? 1.0f : 0.0f);
  return i;
}

// Points the per-instance attributes (locations 3 to 11) of the bound VAO at instance `first`.
void point_instances(std::size_t first) {
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // Drawing from a base instance is not part of GL 3.3, so the batch's start is built into the
  // attribute pointers instead. An instance is 36 floats or 144 bytes, so first = 10 starts at
  // byte 1440.
  const std::size_t base = first * sizeof(MeshInstance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (GLuint c = 0; c < 4; ++c) {
    // A mat4 attribute takes four consecutive locations, one per column, here 3 to 6.
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + sizeof(glm::vec4) * c));
  }
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + sizeof(glm::vec4) * c));
  }
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, emission_lit)));
}

}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures),
      lit_(std::make_unique<GlProgram>(kLitVertex, kLitFragment)),
      sky_(std::make_unique<GlProgram>(kSkyVertex, kSkyFragment)) {
  // The core profile refuses to draw without a bound vertex array, even though the sky reads no
  // attributes.
  glGenVertexArrays(1, &sky_vao_);
  glGenBuffers(1, &instance_vbo_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so the instance buffer
  // has to be bound when point_instances() runs.
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Plane,
                          MeshShape::Wheel}) {
    glBindVertexArray(meshes_.get(shape).vao);
    for (GLuint location = 3; location <= 11; ++location) {
      glEnableVertexAttribArray(location);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(location, 1);
    }
    point_instances(0);
  }
  glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
  glDeleteBuffers(1, &instance_vbo_);
  glDeleteVertexArrays(1, &sky_vao_);
}

// Camera settings are forced into a range that gives a usable projection. Values that are not
// finite take a default, because NaN would pass through std::clamp unchanged. The far plane stays
// at least twice as far as the near one: near 0.3 with far 0.1 gives far 0.6.
View WorldRenderer::view_of(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  View v;
  v.position = t.position();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.rotation());
  // The engine's axes are x right, y up, z forward; GL looks down -z, so mirror z.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  const float fov =
      std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
  const float near_clip = std::isfinite(camera.nearClip) ? std::max(camera.nearClip, 0.01f) : 0.3f;
  const float far_clip =
      std::isfinite(camera.farClip) ? std::max(camera.farClip, near_clip * 2.0f) : 1000.0f;
  v.projection = glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), near_clip, far_clip);
  v.sky_color = rgb(camera.background);
  return v;
}

void WorldRenderer::draw(const Scene& scene, glm::ivec2 framebuffer) {
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  const Camera* camera = Camera::rendering(scene);
  View view;
  if (camera != nullptr) {
    // The lower bound of 1 avoids a division by zero when the framebuffer has no height.
    view = view_of(*camera, static_cast<float>(framebuffer.x) / std::max(framebuffer.y, 1));
  }
  glClearColor(view.sky_color.r, view.sky_color.g, view.sky_color.b, 1);
  // Clearing depth works only while depth writes are on, which is why the passes turn them back on
  // when they finish.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) return;
  draw_meshes(scene, view, true);
}

void WorldRenderer::draw_sky(const View& view) {
  glEnable(GL_DEPTH_TEST);
  // The sky sits at exactly the cleared depth of 1, so GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The winding set by the last mesh batch is still in force, so culling is turned off rather than
  // made to depend on it.
  glDisable(GL_CULL_FACE);
  sky_->use();
  glUniformMatrix4fv(sky_->uniform("inverse_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(view.projection * view.view)));
  glUniform3fv(sky_->uniform("sky_color"), 1, glm::value_ptr(view.sky_color));
  glUniform3fv(sky_->uniform("horizon_color"), 1, glm::value_ptr(horizon_of(view.sky_color)));
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// The uniforms set here hold for all lit draws of the call. The list from collect() serves both
// the opaque and the transparent pass, so the scene is walked once.
void WorldRenderer::draw_meshes(const Scene& scene, const View& view, bool world) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  lit_->use();
  const glm::mat4 vp = view.projection * view.view;
  glUniformMatrix4fv(lit_->uniform("view_projection"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(lit_->uniform("camera_position"), 1, glm::value_ptr(view.position));
  glUniform3fv(lit_->uniform("sky_color"), 1, glm::value_ptr(view.sky_color));
  glUniform3fv(lit_->uniform("horizon_color"), 1, glm::value_ptr(horizon_of(view.sky_color)));
  glUniform3fv(lit_->uniform("sun_direction"), 1, glm::value_ptr(kSunDirection));
  glUniform1f(lit_->uniform("fog_amount"), view.fog ? 1.0f : 0.0f);
  glUniform1i(lit_->uniform("flat_colours"), view.lit ? 0 : 1);
  glUniform1i(lit_->uniform("albedo_map"), 0);
  glActiveTexture(GL_TEXTURE0);
  collect(scene, view);
  draw_items(items_, false);
  if (world) {
    // Ground and sky after the meshes, so that early depth tests spare the covered pixels.
    draw_ground(view);
    draw_sky(view);
    // draw_sky() leaves its own program bound and culling off, and the transparent pass needs both
    // changed back.
    lit_->use();
    glEnable(GL_CULL_FACE);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are tested against the opaque depth but write none, so one pane cannot hide
  // another.
  glDepthMask(GL_FALSE);
  draw_items(items_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void WorldRenderer::draw_ground(const View& view) {
  // Follows the camera in whole checker cells, so the pattern stays put while the plane moves.
  const glm::vec3 centre{std::floor(view.position.x / 8.0f) * 8.0f, -0.02f,
                         std::floor(view.position.z / 8.0f) * 8.0f};
  const glm::mat4 model =
      glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(kGroundSize, 1, kGroundSize));
  // A one-element list lets the ground share draw_items(). Its alpha of 1 puts it in the opaque
  // pass.
  const std::vector<Item> ground{{MeshShape::Plane, textures_.white(), false, 0,
                                  make_instance(model, glm::vec4(1), glm::vec3(0), true)}};
  glUniform1i(lit_->uniform("ground"), 1);
  // Pushed back in depth so that roads and bays laid at y = 0 always win.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  draw_items(ground, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Later batches use the same program and would come out checkered if the flag stayed set.
  glUniform1i(lit_->uniform("ground"), 0);
}

void WorldRenderer::collect(const Scene& scene, const View& view) {
  items_.clear();
  const auto planes = frustum_planes(view.projection * view.view);
  scene.for_each([&](GameObject& object) {
    if (!object.active_in_hierarchy()) return true;
    for (const MeshRenderer* mr : object.get_components<MeshRenderer>()) {
      if (mr->enabled()) add_item(*mr, view, planes);
    }
    return true;
  });
}

void WorldRenderer::add_item(const MeshRenderer& mr, const View& view,
                             const std::array<glm::vec4, 6>& planes) {
  const glm::mat4 model = mr.shape_to_world();
  const glm::vec3 centre{model[3]};
  // 0.87 is just over half the diagonal of a unit cube (0.866), and the longest axis scales it. A
  // scale of (4, 1, 2) gives a radius of 3.48, which holds for any rotation.
  const float radius =
      0.87f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2]))});
  // Comparisons with NaN are false, so sphere_visible() would let such a mesh through. The finite
  // test has to catch it first.
  if (!std::isfinite(radius) || !sphere_visible(planes, centre, radius)) return;
  glm::vec4 color{mr.color.r, mr.color.g, mr.color.b, mr.color.a};
  glm::vec3 emission{0.0f};
  // The white texture stands for having none, and draw_items() compares against it to switch
  // sampling off.
  unsigned texture = textures_.white();
  bool lit = true;
  if (const Material* m = mr.material.get()) {
    // Renderer and material colours multiply, alpha included. Two alphas of 0.5 give 0.25, and
    // that product decides which pass draws the item.
    color *= glm::vec4(m->color().r, m->color().g, m->color().b, m->color().a);
    emission = rgb(m->get_color("_EmissionColor"));
    if (const Texture* t = m->main_texture().get()) texture = textures_.get(t->file());
    lit = m->shading() == Material::Shading::Lit;
  }
  // A negative determinant means an odd number of mirrored axes: scale (-1, 1, 1) is mirrored,
  // while (-1, -1, 1) is only a rotation.
  items_.push_back({mr.mesh, texture, glm::determinant(glm::mat3(model)) < 0,
                    glm::length(centre - view.position),
                    make_instance(model, color, emission, lit)});
}

void WorldRenderer::draw_items(const std::vector<Item>& items, bool transparent) {
  std::vector<const Item*> chosen;
  for (const Item& item : items) {
    // The same threshold splits both passes, so an item is drawn in exactly one of them.
    if ((item.instance.color.a < 0.999f) == transparent) chosen.push_back(&item);
  }
  if (chosen.empty()) return;
  if (transparent) {
    // Back to front, so that nearer glass and bays blend over farther ones.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
  } else {
    // Batched by look, nearest first within a batch, for the early depth test.
    std::sort(chosen.begin(), chosen.end(), [](const Item* a, const Item* b) {
      // Shape, texture and mirroring come first in the key so that alike items end up side by
      // side, which the batching loop below relies on.
      return std::tie(a->shape, a->texture, a->mirrored, a->distance) <
             std::tie(b->shape, b->texture, b->mirrored, b->distance);
    });
  }
  instances_.clear();
  // Copied in sorted order, so index i in the buffer is the same item as chosen[i].
  for (const Item* item : chosen) instances_.push_back(item->instance);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
  const int textured_at = lit_->uniform("textured");
  for (std::size_t first = 0; first < chosen.size();) {
    // Grows the run while the look stays the same. Looks A, A, B give two draws, of 2 and 1
    // instances. The transparent pass is sorted by distance alone, so A, B, A needs three.
    std::size_t end = first + 1;
    while (end < chosen.size() && chosen[end]->same_batch(*chosen[first])) ++end;
    const Item& item = *chosen[first];
    const GpuMesh& mesh = meshes_.get(item.shape);
    glBindVertexArray(mesh.vao);
    point_instances(first);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glUniform1i(textured_at, item.texture != textures_.white() ? 1 : 0);
    // Mirrored objects turn their triangles inside out; the view's own mirror does the same.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertex_count, static_cast<GLsizei>(end - first));
    first = end;
  }
}

}  // namespace engine::desktop
