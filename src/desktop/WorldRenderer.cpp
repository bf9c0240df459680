/*
 * Turns a scene into one frame of OpenGL: draw works out the camera's view, collect gathers the
 * active objects into flat lists of meshes (items_) and effect planes (overlays_), and draw_meshes
 * draws them sorted and instanced. On the high tier the same items_ first go into a shadow map,
 * and shadows_on_ tells the later steps that list and map are ready. Bursts, strides and dust
 * outlast a frame in maps that collect sweeps. The passes run opaque, sky, transparent, overlays,
 * and each relies on GL state left by the one before, so their order matters.
 */
#include "desktop/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/ConfettiBurst.h"
#include "desktop/GlProgram.h"
#include "desktop/MultisampleTarget.h"
#include "desktop/ShadowMap.h"
#include "desktop/TextureCache.h"
#include "desktop/WorldShaders.h"
#include "desktop/WorldTextures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/Effect.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace engine::desktop {
namespace {

// Points the way the light travels, from the sun down to the ground, so its y is negative. The
// shadow map and the lit shader take this one value, which keeps shadows in line with shading.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
const glm::vec3 kSunColor{1.5f, 1.42f, 1.28f};
constexpr float kHillRadius = 800.0f;
// Shadows are drawn this far from the camera; a phone screen shows little detail beyond.
constexpr float kShadowDistance = 40.0f;
constexpr int kShadowSide = 1536;
constexpr int kSamples = 4;
// Glossiness of the built-in shapes, which carry no material of their own.
constexpr float kShapeRoughness = 0.65f;
constexpr float kGlassRoughness = 0.08f;
// Walking: a stride of this many metres per full swing, arms and legs this far at full pace.
constexpr float kStride = 1.5f;
constexpr float kSwingDegrees = 32.0f;
constexpr float kFullPace = 1.4f;
// Models this small that stand on their origin (cars, people, benches) get a blob on the low tier.
constexpr float kBlobMaxLength = 7.0f;
constexpr float kBlobMaxHeight = 2.6f;
// Markers breathe this many times a second.
constexpr float kPulseRate = 0.8f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Halfway from the sky colour to a pale haze: (0.4, 0.6, 0.9) gives (0.66, 0.77, 0.93). The clear
// colour, the lit shader and the sky shader all take their horizon from here, so a change reaches
// them together.
glm::vec3 horizon_of(const glm::vec3& sky) {
  return glm::mix(sky, glm::vec3(0.92f, 0.94f, 0.96f), 0.5f);
}

// Colours in scene files are written as they should look on screen (sRGB); light adds up in
// linear units.
glm::vec3 linear(const Color& c) {
  // Squaring is a cheap approximation of the sRGB curve: 0.5 becomes 0.25. Alpha is coverage, not
  // light, so linear_rgba passes it on unsquared.
  return {c.r * c.r, c.g * c.g, c.b * c.b};
}

glm::vec4 linear_rgba(const Color& c) {
  return {linear(c), c.a};
}

glm::vec3 linear(const glm::vec3& c) {
  return c * c;
}

// The six planes of the view frustum, to skip meshes that cannot be seen.
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& m) {
  // glm stores columns, so r0 to r3 gather the matrix's rows. A point is inside the clip volume
  // when x, y and z each lie between -w and w, and each sum or difference of rows is one of those
  // six tests, written as a plane facing inwards.
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
      r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool sphere_visible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
  for (const glm::vec4& p : planes) {
    // The planes are not normalised, so the radius is multiplied by the normal's length instead.
    // The test errs towards drawing: a sphere near a corner of the frustum can pass all six planes
    // and still be out of sight.
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return false;
  }
  return true;
}

float largest_scale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

float brightness(const glm::vec3& c) {
  return std::max({c.r, c.g, c.b});
}

}  // namespace

// What a MeshRenderer asks for, before a model's own materials are applied.
struct WorldRenderer::SurfaceInput {
  glm::vec4 color{1.0f};  // linear
  glm::vec3 emission{0.0f};
  unsigned texture = 0;  // 0: none
  bool lit = true;
};

// One mesh to draw, gathered anew by each collect. The mesh pointer is borrowed, and the passes
// sort pointers to items, so items_ and overlays_ must not grow while such a sorted list is in
// use.
struct WorldRenderer::Item {
  const GpuMesh* mesh;
  unsigned texture;
  bool mirrored;
  bool transparent;
  bool casts;
  bool additive;
  // Distance from the camera, for sorting. A value of -1 marks an off-screen mesh kept for its
  // shadow, which draw_pass skips; blobs, ground and hills get a huge fixed value instead of a
  // measured one.
  float distance;
  MeshInstance instance;

  // Compares just what draw_items sets per draw call: vertex array, texture, winding and blend
  // mode. The transparent and casts flags only decide which list an item enters, and colour and
  // pose travel with each instance.
  bool same_batch(const Item& o) const {
    return mesh == o.mesh && texture == o.texture && mirrored == o.mirrored &&
           additive == o.additive;
  }
};

// How far a walking figure has got in its stride.
struct WorldRenderer::Walk {
  std::weak_ptr<const Object> object;
  glm::vec3 last{0.0f};
  double last_time = 0.0;
  // The point reached in the swing, in radians, kept within one full turn.
  float phase = 0.0f;
  // Smoothed share of full pace, from 0 at rest to 1; it scales the swing.
  float pace = 0.0f;
  bool seen = false;
};

// A confetti burst: when it began and from where, so that it stays put while its object moves.
struct WorldRenderer::Burst {
  std::weak_ptr<const Object> owner;
  double start = 0.0;
  glm::vec3 origin{0.0f};
  bool seen = false;
};

// The tyre dust of one car.
struct WorldRenderer::Dust {
  std::weak_ptr<const Object> owner;
  TyreDust dust;
  bool seen = false;
};

// Creates GL programs and objects, so a context must be current here and again in the destructor.
WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures),
      world_textures_(std::make_unique<WorldTextures>()),
      lit_(std::make_unique<GlProgram>(world_shaders::kLitVertex, world_shaders::kLitFragment)),
      depth_(
          std::make_unique<GlProgram>(world_shaders::kDepthVertex, world_shaders::kDepthFragment)),
      sky_(std::make_unique<GlProgram>(world_shaders::kSkyVertex, world_shaders::kSkyFragment)),
      msaa_(std::make_unique<MultisampleTarget>()) {
  // A core profile cannot draw without a bound vertex array. The sky's three vertices have no
  // attributes, so its array stays empty.
  glGenVertexArrays(1, &sky_vao_);
  glGenBuffers(1, &instance_vbo_);
}

WorldRenderer::~WorldRenderer() {
  glDeleteBuffers(1, &instance_vbo_);
  glDeleteVertexArrays(1, &sky_vao_);
}

View WorldRenderer::view_of(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  View v;
  v.position = t.position();
  // Built from position and rotation alone, so that a scale on the camera's object does not
  // distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.rotation());
  // The engine's axes are x right, y up, z forward; GL looks down -z, so mirror z.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  // Settings that would break the projection are replaced or limited: a NaN field of view becomes
  // 60 degrees, and a far plane of 0.1 behind a near plane of 0.3 becomes 0.6, so the depth range
  // cannot collapse. The isfinite tests are needed because clamp and max do not reliably catch
  // NaN.
  const float fov =
      std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
  v.near_clip = std::isfinite(camera.nearClip) ? std::max(camera.nearClip, 0.01f) : 0.3f;
  v.far_clip =
      std::isfinite(camera.farClip) ? std::max(camera.farClip, v.near_clip * 2.0f) : 1000.0f;
  v.projection =
      glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), v.near_clip, v.far_clip);
  v.sky_color = {camera.background.r, camera.background.g, camera.background.b};
  return v;
}

// Without a camera the frame is still cleared, to the horizon of a default View, and no meshes are
// drawn. A height of 0 counts as 1, so an empty framebuffer does not divide by zero.
void WorldRenderer::draw(const Scene& scene, glm::ivec2 framebuffer, const FrameTime& time) {
  time_ = time;
  counts_ = {};
  const Camera* camera = Camera::rendering(scene);
  View view;
  if (camera != nullptr) {
    view = view_of(*camera, static_cast<float>(framebuffer.x) / std::max(framebuffer.y, 1));
  }
  const bool high = quality_ == QualityTier::High;
  // The shadow pass has to run before msaa_->bind: it ends by binding framebuffer 0, which would
  // undo the multisample target.
  if (high && camera != nullptr) {
    collect(scene, view, true);
    draw_shadow_map(view);
  }
  const bool multisampled = high && msaa_->bind(framebuffer, kSamples);
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  const glm::vec3 clear = horizon_of(view.sky_color);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera != nullptr) draw_meshes(scene, view, true);
  if (multisampled) msaa_->resolve();
  // The map and the collected list hold for this frame alone. With the flag cleared, a later
  // draw_meshes collects for itself and shades without shadows.
  shadows_on_ = false;
}

// Expects items_ to be collected for this view already, and leaves shadow_matrix_ and shadows_on_
// for the lit passes. The map is made on first use, so a renderer kept on the low tier does not
// pay for it.
void WorldRenderer::draw_shadow_map(const View& view) {
  if (!shadow_) shadow_ = std::make_unique<ShadowMap>(kShadowSide);
  shadow_matrix_ = ShadowMap::fit(view.projection * view.view, view.near_clip, view.far_clip,
                                  kShadowDistance, kSunDirection, shadow_->side());
  std::vector<const Item*> casters;
  // These planes bound the sun's view, not the camera's, so a caster behind the viewer still
  // counts if it lies in that volume.
  const auto planes = frustum_planes(shadow_matrix_);
  for (const Item& item : items_) {
    if (!item.casts) continue;
    const glm::vec3 centre{item.instance.model * glm::vec4(item.mesh->centre, 1.0f)};
    if (sphere_visible(planes, centre, item.mesh->radius * largest_scale(item.instance.model))) {
      casters.push_back(&item);
    }
  }
  std::sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) {
    return std::tie(a->mesh, a->mirrored) < std::tie(b->mesh, b->mirrored);
  });
  shadow_->begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both faces cast: thin props and open models have no back to hide behind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the sun, so that rounding in the map does not make a
  // surface shadow itself. Too large an offset would detach shadows from their casters.
  glPolygonOffset(1.5f, 2.0f);
  depth_->use();
  glUniformMatrix4fv(depth_->uniform("view_projection"), 1, GL_FALSE,
                     glm::value_ptr(shadow_matrix_));
  draw_items(casters);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadows_on_ = true;
}

void WorldRenderer::set_lit_uniforms(const View& view, bool world) {
  lit_->use();
  const glm::mat4 vp = view.projection * view.view;
  glUniformMatrix4fv(lit_->uniform("view_projection"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(lit_->uniform("camera_position"), 1, glm::value_ptr(view.position));
  glUniform3fv(lit_->uniform("horizon_color"), 1, glm::value_ptr(horizon_of(view.sky_color)));
  glUniform3fv(lit_->uniform("sun_direction"), 1, glm::value_ptr(kSunDirection));
  glUniform3fv(lit_->uniform("sun_color"), 1, glm::value_ptr(kSunColor));
  const glm::vec3 sky = linear(view.sky_color);
  // Shade is lit by the whole sky, which is paler than its zenith: the blue is halved.
  const glm::vec3 ambient = glm::mix(sky, glm::vec3(0.45f), 0.5f) * 0.6f;
  glUniform3fv(lit_->uniform("sky_ambient"), 1, glm::value_ptr(ambient));
  glUniform3fv(lit_->uniform("ground_ambient"), 1, glm::value_ptr(glm::vec3(0.16f, 0.15f, 0.11f)));
  glUniform1f(lit_->uniform("fog_amount"), view.fog ? 1.0f : 0.0f);
  glUniform1i(lit_->uniform("flat_colours"), view.lit ? 0 : 1);
  // Shadows apply only to the world view in a frame whose shadow pass ran; otherwise unit 2 is
  // left without a texture and the shader is told that shadows are off.
  const bool shadows = world && shadows_on_;
  glUniform1i(lit_->uniform("shadows"), shadows ? 1 : 0);
  // Maps the sun's clip space, -1 to 1, onto texture coordinates and depth, 0 to 1: -1 * 0.5 + 0.5
  // is 0, and 1 * 0.5 + 0.5 is 1.
  glm::mat4 to_texture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) * shadow_matrix_;
  glUniformMatrix4fv(lit_->uniform("shadow_matrix"), 1, GL_FALSE, glm::value_ptr(to_texture));
  const float texel = shadow_ ? 1.0f / static_cast<float>(shadow_->side()) : 0.0f;
  glUniform1f(lit_->uniform("shadow_texel"), texel);
  glUniform1f(lit_->uniform("shadow_normal_offset"), shadows ? 0.06f : 0.0f);
  glUniform1i(lit_->uniform("albedo_map"), 0);
  glUniform1i(lit_->uniform("noise_map"), 1);
  glUniform1i(lit_->uniform("shadow_map"), 2);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, world_textures_->noise());
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_->texture() : 0);
  // draw_items binds each batch's texture to whichever unit is active, so unit 0, the albedo
  // map's, has to be the one left active.
  glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::draw_meshes(const Scene& scene, const View& view, bool world) {
  // The high tier's frame collected already, for the shadow map.
  if (!(world && shadows_on_)) collect(scene, view, world);
  if (world) add_ground(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  set_lit_uniforms(view, world);
  draw_pass(items_, false, false);
  // The sky after the meshes, so that early depth tests spare the covered pixels.
  if (world) draw_sky(view);
  // The sky switched to its own program, so the lit one must be in use again before the blended
  // passes.
  set_lit_uniforms(view, world);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces test depth but do not write it, so one pane cannot hide another behind it.
  // The mask goes back on at the end because glClear obeys it too: left off, the next frame would
  // keep old depths.
  glDepthMask(GL_FALSE);
  draw_pass(items_, true, true);
  if (world) {
    // Overlays are flat planes, and confetti tumbles; with culling on, a flake would vanish
    // whenever its back was turned.
    glDisable(GL_CULL_FACE);
    draw_pass(overlays_, true, true);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void WorldRenderer::draw_sky(const View& view) {
  glEnable(GL_DEPTH_TEST);
  // Depth is cleared to 1 by default, so less-or-equal lets a sky lying exactly on the far plane
  // pass where no mesh was drawn, while GL_LESS would reject it. The state changed here is put
  // back below for the blended passes.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_->use();
  glUniformMatrix4fv(sky_->uniform("inverse_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(view.projection * view.view)));
  glUniform3fv(sky_->uniform("sky_color"), 1, glm::value_ptr(view.sky_color));
  glUniform3fv(sky_->uniform("horizon_color"), 1, glm::value_ptr(horizon_of(view.sky_color)));
  glUniform3fv(sky_->uniform("sun_direction"), 1, glm::value_ptr(kSunDirection));
  // Wrapped every 10000 seconds, because a float loses the small steps between frames as it grows.
  // Unscaled time keeps this clock running when game time stops.
  glUniform1f(sky_->uniform("time"), static_cast<float>(std::fmod(time_.unscaled, 10000.0)));
  glUniform1i(sky_->uniform("noise_map"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, world_textures_->noise());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++counts_.draw_calls;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void WorldRenderer::add_ground(const View& view) {
  // Moved in whole cells, so that the lawn's pattern stays put under the moving camera.
  const float cell = MeshLibrary::kGroundCell;
  // floor steps evenly across the origin: with a cell 10 wide, x = -3 snaps to -10, where
  // truncation would give 0 on both sides. The slight drop in y keeps the lawn from flickering
  // through flat things at height 0.
  const glm::vec3 centre{std::floor(view.position.x / cell) * cell, -0.02f,
                         std::floor(view.position.z / cell) * cell};
  // Drawn last among the opaque meshes, behind everything laid on it.
  items_.push_back({&meshes_.ground(), 0, false, false, false, false, 1e9f,
                    make_instance(glm::translate(glm::mat4(1.0f), centre), glm::vec4(1.0f),
                                  glm::vec3(0.0f), true, {0.95f, 0.0f, 0.0f, 1.0f})});
  // The hills stay on the horizon however far the car drives.
  const float radius = std::min(view.far_clip * 0.8f, kHillRadius);
  // The scale follows the far plane so that the hills are not clipped: a far clip of 500 gives
  // 400, and one of 2000 is held to 800. They follow the camera in x and z but keep their height.
  const glm::mat4 hills = glm::scale(
      glm::translate(glm::mat4(1.0f), glm::vec3(view.position.x, -1.0f, view.position.z)),
      glm::vec3(radius));
  items_.push_back(
      {&meshes_.hills(), 0, false, false, false, false, 1e9f,
       make_instance(hills, glm::vec4(1.0f), glm::vec3(0.0f), true, {0.9f, 0.0f, 0.0f, 2.0f})});
}

// Rebuilds both lists and sweeps the state kept between frames: entries are marked unseen, marked
// seen again when their object turns up, and dropped if still unseen or if their owner is gone.
// With world false only the renderers' meshes are gathered, and bursts and dust are left
// untouched.
void WorldRenderer::collect(const Scene& scene, const View& view, bool world) {
  items_.clear();
  overlays_.clear();
  for (auto& [object, walk] : walks_) walk.seen = false;
  if (world) {
    for (auto& [effect, burst] : bursts_) burst.seen = false;
    for (auto& [object, dust] : dust_) dust.seen = false;
  }
  scene.for_each([&](GameObject& object) {
    if (!object.active_in_hierarchy()) return true;
    for (const MeshRenderer* mr : object.get_components<MeshRenderer>()) {
      if (mr->enabled()) add_renderer(*mr, view, world);
    }
    if (!world) return true;
    for (const Effect* effect : object.get_components<Effect>()) add_effect(*effect, view);
    if (const auto* car = object.get_component<VehicleController>(); car && car->enabled()) {
      add_dust(*car, view);
    }
    return true;
  });
  std::erase_if(walks_, [](const auto& entry) {
    return !entry.second.seen || entry.second.object.expired();
  });
  if (world) {
    // A burst not seen this frame is over: showing it again starts a new one.
    std::erase_if(bursts_,
                  [](const auto& e) { return !e.second.seen || e.second.owner.expired(); });
    std::erase_if(dust_, [](const auto& e) { return !e.second.seen || e.second.owner.expired(); });
  }
}

void WorldRenderer::add_effect(const Effect& effect, const View& view) {
  if (!effect.showing()) return;
  switch (effect.kind) {
    case EffectKind::Confetti:
      add_confetti(effect, view);
      break;
    case EffectKind::Glow: {
      const glm::vec3 centre{effect.transform().local_to_world() * glm::vec4(effect.offset, 1.0f)};
      // Swells and shrinks by 12 percent once a second: a quarter of a second in, the sine is 1
      // and the factor 1.12.
      const float breath = 1.0f + 0.12f * std::sin(static_cast<float>(time_.unscaled) * kTwoPi);
      add_billboard(centre, effect.size * 2.0f * breath, linear_rgba(effect.color),
                    world_textures_->soft_spot(), true, view);
      break;
    }
    case EffectKind::Pulse:
      add_pulse(effect, view);
      break;
  }
}

void WorldRenderer::add_confetti(const Effect& effect, const View& view) {
  Burst& burst = bursts_[&effect];
  const std::shared_ptr<const Object> owner = effect.game_object().shared_from_this();
  // The map is keyed by address, and a new effect may get the address of a destroyed one.
  // Comparing owners catches that, and a fresh entry too: its empty weak_ptr locks to null, so the
  // burst starts now.
  if (burst.owner.lock() != owner) {
    burst = Burst{};
    burst.owner = owner;
    burst.start = time_.scaled;
    burst.origin = glm::vec3(effect.transform().local_to_world() * glm::vec4(effect.offset, 1.0f));
  }
  burst.seen = true;
  // Runs on scaled time, so the burst halts when game time does. No flake is stored; each is
  // worked out again from its index and the burst's origin, size and age, and is skipped when
  // flake returns nothing.
  const auto age = static_cast<float>(time_.scaled - burst.start);
  const glm::mat4 size = glm::scale(glm::mat4(1.0f), glm::vec3(ConfettiBurst::kFlakeSize, 1.0f,
                                                               ConfettiBurst::kFlakeSize * 0.6f));
  for (int i = 0; i < ConfettiBurst::kFlakes; ++i) {
    const auto flake = ConfettiBurst::flake(i, burst.origin, 0.0f, effect.size, age);
    if (!flake) continue;
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), flake->position) *
                        glm::rotate(glm::mat4(1.0f), flake->angle, flake->axis) * size;
    overlays_.push_back({&meshes_.get(MeshShape::Plane), 0, false, true, false, false,
                         glm::length(flake->position - view.position),
                         make_instance(m, glm::vec4(linear(flake->color), flake->fade),
                                       glm::vec3(0.0f), true, {0.5f, 0.0f, 0.0f, 0.0f})});
  }
}

void WorldRenderer::add_pulse(const Effect& effect, const View& view) {
  const glm::vec3 at{effect.transform().local_to_world() * glm::vec4(effect.offset, 1.0f)};
  // Runs from 0 to 1 in 1.25 seconds, then starts over. At 0.5 the swelling ring has 0.6 + 0.4 =
  // 1.0 of the effect's size and 0.45 of its opacity; near 1.4 times the size it has faded out.
  const float phase = std::fmod(static_cast<float>(time_.unscaled) * kPulseRate, 1.0f);
  const glm::vec4 color = linear_rgba(effect.color);
  // A steady ring where the target is, and one swelling out of it and fading.
  const std::array<std::pair<float, float>, 2> rings{
      {{1.0f, 0.75f}, {0.6f + 0.8f * phase, 0.9f * (1.0f - phase)}}};
  for (const auto& [scale, opacity] : rings) {
    const float r = effect.size * scale;
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.05f, 0)),
                                   glm::vec3(2.0f * r, 1.0f, 2.0f * r));
    overlays_.push_back({&meshes_.get(MeshShape::Plane), world_textures_->ring(), false, true,
                         false, true, glm::length(at - view.position),
                         make_instance(m, glm::vec4(glm::vec3(color), color.a * opacity),
                                       glm::vec3(0.0f), false, {1.0f, 0.0f, 1.0f, 0.0f})});
  }
}

void WorldRenderer::add_dust(const VehicleController& car, const View& view) {
  const GameObject& object = car.game_object();
  const auto* body = object.get_component<Rigidbody>();
  if (body == nullptr) return;
  Dust& dust = dust_[&object];
  const std::shared_ptr<const Object> owner = object.shared_from_this();
  if (dust.owner.lock() != owner) {
    dust = Dust{};
    dust.owner = owner;
  }
  dust.seen = true;
  const Transform& t = object.transform();
  const float half_track = car.trackWidth * 0.5f, rear = -car.wheelBase * 0.5f;
  // Rear wheels in the car's own axes, where z points forward: a wheelBase of 2.6 puts them at z =
  // -1.3, taking the object's origin as the middle between the axles.
  const glm::vec3 wheels[2] = {{-half_track, 0.05f, rear}, {half_track, 0.05f, rear}};
  dust.dust.update(t.position(), body->velocity(), t.forward(), t.right(), wheels, time_.scaled);
  for (const Puff& puff : dust.dust.puffs()) {
    const PuffLook look = TyreDust::look(puff, time_.scaled);
    add_billboard(look.centre, look.radius * 2.0f, {0.55f, 0.52f, 0.47f, look.opacity},
                  world_textures_->soft_spot(), false, view);
  }
}

void WorldRenderer::add_renderer(const MeshRenderer& mr, const View& view, bool world) {
  SurfaceInput in;
  in.color = linear_rgba(mr.color);
  if (const Material* m = mr.material.get()) {
    in.color *= linear_rgba(m->color());
    in.emission = linear(m->get_color("_EmissionColor"));
    if (const Texture* t = m->main_texture().get()) {
      const unsigned id = textures_.get(t->file());
      // A texture that resolves to the shared white one counts as none. In add_model this leaves a
      // painted part its own texture instead of covering it with plain white.
      if (id != textures_.white()) in.texture = id;
    }
    in.lit = m->shading() == Material::Shading::Lit;
  }
  if (!mr.model.empty()) {
    // When no model comes back, the code falls through to the built-in shape, so the object still
    // shows.
    if (const GpuModel* model = models_.get(mr.model)) {
      add_model(mr, *model, in, view, world);
      return;
    }
  }
  add_shape(mr, in, view);
  const float radius = 0.87f * largest_scale(mr.shape_to_world());
  // Models have returned by now, so only built-in shapes can get a halo, and only small ones whose
  // brightest emission channel passes 0.05.
  if (world && brightness(in.emission) > 0.05f && radius < 1.0f) {
    add_glow(glm::vec3(mr.shape_to_world()[3]), radius, in.emission, view);
  }
}

void WorldRenderer::add_shape(const MeshRenderer& mr, const SurfaceInput& in, const View& view) {
  add_item(meshes_.get(mr.mesh), in.texture, mr.shape_to_world(), in, view, in.lit);
}

void WorldRenderer::add_item(const GpuMesh& mesh, unsigned texture, const glm::mat4& model,
                             const SurfaceInput& in, const View& view, bool casts) {
  const glm::vec3 centre{model * glm::vec4(mesh.centre, 1.0f)};
  const float radius = mesh.radius * largest_scale(model);
  // Comparisons with NaN are false, so such a mesh would pass the culling and then upset the sort
  // by distance.
  if (!std::isfinite(radius) || !std::isfinite(centre.x)) return;
  // Off-screen meshes may still throw a shadow into view; the shadow pass culls on its own.
  const bool visible = sphere_visible(frustum_planes(view.projection * view.view), centre, radius);
  if (!visible && !(casts && quality_ == QualityTier::High)) return;
  // The margin lets a colour that lost a hair in multiplication still count as opaque. Transparent
  // meshes go to the blended pass and cast no shadow.
  const bool transparent = in.color.a < 0.999f;
  const float roughness = transparent ? kGlassRoughness : kShapeRoughness;
  // A negative determinant means an odd number of flipped axes: a scale of (-1, 1, 1) mirrors the
  // mesh and needs the other winding, while (-1, -1, 1) is a plain half turn and does not.
  Item item{&mesh,
            texture,
            glm::determinant(glm::mat3(model)) < 0,
            transparent,
            casts && !transparent,
            false,
            visible ? glm::length(centre - view.position) : -1.0f,
            make_instance(model, in.color, in.emission, in.lit,
                          {roughness, 0.0f, texture != 0 ? 1.0f : 0.0f, 0.0f})};
  items_.push_back(item);
}

void WorldRenderer::add_model(const MeshRenderer& mr, const GpuModel& model, const SurfaceInput& in,
                              const View& view, bool world) {
  const glm::mat4 root =
      mr.transform().local_to_world() * glm::translate(glm::mat4(1.0f), mr.offset);
  const std::array<float, 4> swing = limb_swing(mr.game_object());
  const std::array<int, 4> limbs{model.arm_l, model.arm_r, model.leg_l, model.leg_r};
  std::vector<glm::mat4> node_world(model.nodes.size());
  // Each node builds on its parent's finished matrix, so parents have to come before their
  // children in model.nodes. A negative parent hangs the node on the object itself.
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    glm::mat4 local = model.nodes[i].local;
    for (std::size_t l = 0; l < limbs.size(); ++l) {
      if (limbs[l] == static_cast<int>(i) && swing[l] != 0.0f) {
        // Multiplied on the right, so the limb turns about its own node's origin, and the nodes
        // below it follow.
        local = local * glm::rotate(glm::mat4(1.0f), swing[l], glm::vec3(1, 0, 0));
      }
    }
    const int parent = model.nodes[i].parent;
    node_world[i] = (parent >= 0 ? node_world[static_cast<std::size_t>(parent)] : root) * local;
  }
  for (const GpuModelPart& part : model.parts) {
    SurfaceInput p;
    p.lit = in.lit;
    p.color = part.look.base_color;
    p.emission = part.look.emission;
    unsigned texture = part.texture;
    // Liveries and colour variants reach only the body colour; glass and chrome stay as made.
    if (part.look.name == "paint") {
      p.color *= in.color;
      if (in.texture != 0) texture = in.texture;
    }
    const glm::mat4 m = node_world[static_cast<std::size_t>(part.node)];
    const std::size_t before = items_.size();
    add_item(part.mesh, texture, m, p, view, p.lit);
    // add_item adds nothing for a culled part, and items_.back() would then belong to another one.
    // When it did add, the model's own roughness and metallic values replace the defaults for
    // shapes.
    if (items_.size() > before) {
      MeshInstance& instance = items_.back().instance;
      instance.surface.x = part.look.roughness;
      instance.surface.y = part.look.metallic;
      instance.surface.z = texture != 0 ? 1.0f : 0.0f;
    }
  }
  // The low tier draws no shadow map, so a dark blob on the ground takes its place.
  if (world && quality_ == QualityTier::Low) add_blob(mr.game_object(), model);
}

// Arms and legs swing with the figure's pace over the ground: left arm with the right leg.
std::array<float, 4> WorldRenderer::limb_swing(const GameObject& object) {
  Walk& walk = walks_[&object];
  const glm::vec3 at = object.transform().position();
  const std::shared_ptr<const Object> self = object.shared_from_this();
  // A new figure, or another object at a reused address, starts at rest where it stands, so a jump
  // from an old position is not taken for walking.
  if (walk.object.lock() != self) {
    walk = Walk{};
    walk.object = self;
    walk.last = at;
    walk.last_time = time_.scaled;
  }
  walk.seen = true;
  const float dt = static_cast<float>(time_.scaled - walk.last_time);
  // When scaled time has not moved on, whether paused or asked again within a frame, the stride
  // stays as it is and the division by dt is avoided.
  if (dt > 1e-4f) {
    const glm::vec2 moved{at.x - walk.last.x, at.z - walk.last.z};
    const float speed = glm::length(moved) / dt;
    // Eases pace towards the speed's share of full pace: at 0.7 metres a second the target is 0.5,
    // and a frame of 0.025 seconds closes a fifth of the gap. The outer min stops a long frame
    // from overshooting.
    walk.pace += (std::min(speed / kFullPace, 1.0f) - walk.pace) * std::min(dt * 8.0f, 1.0f);
    // The phase advances with distance, not time, so the limbs keep step with the ground: 0.75
    // metres is half a stride and adds pi.
    walk.phase = std::fmod(walk.phase + speed * dt / kStride * 2.0f * std::numbers::pi_v<float>,
                           2.0f * std::numbers::pi_v<float>);
    walk.last = at;
    walk.last_time = time_.scaled;
  }
  // As pace sinks to 0 the limbs return to rest, whatever the phase. The order of the result must
  // match the limbs array in add_model: left arm, right arm, left leg, right leg.
  const float a = std::sin(walk.phase) * glm::radians(kSwingDegrees) * walk.pace;
  return {a, -a, -a, a};
}

void WorldRenderer::add_glow(const glm::vec3& centre, float radius, const glm::vec3& emission,
                             const View& view) {
  // The halo is moved towards the camera by the radius, so that the shape's own surface does not
  // hide it in the depth test.
  add_billboard(centre + glm::normalize(view.position - centre) * radius,
                std::max(radius * 5.0f, 0.7f), glm::vec4(glm::min(emission, glm::vec3(1.0f)), 0.8f),
                world_textures_->soft_spot(), true, view);
}

void WorldRenderer::add_billboard(const glm::vec3& centre, float size, const glm::vec4& color,
                                  unsigned texture, bool additive, const View& view) {
  // The view's 3x3 part has no scaling beyond a mirror, so its transpose is its inverse, and the
  // columns of eye are the camera's axes in world space: eye[0] is the screen's right and eye[1]
  // its up.
  const glm::mat3 eye = glm::transpose(glm::mat3(view.view));
  // A plane facing the camera: its x along the screen's right, its y towards the eye.
  glm::mat4 m{1.0f};
  m[0] = glm::vec4(eye[0] * size, 0.0f);
  m[1] = glm::vec4(-eye[2] * size, 0.0f);
  m[2] = glm::vec4(eye[1] * size, 0.0f);
  m[3] = glm::vec4(centre, 1.0f);
  overlays_.push_back({&meshes_.get(MeshShape::Plane), texture, false, true, false, additive,
                       glm::length(centre - view.position),
                       make_instance(m, color, glm::vec3(0.0f), false, {1.0f, 0.0f, 1.0f, 0.0f})});
}

void WorldRenderer::add_blob(const GameObject& object, const GpuModel& model) {
  const glm::vec3 extent = model.max - model.min;
  if (model.min.y < -0.05f || extent.y > kBlobMaxHeight ||
      std::max(extent.x, extent.z) > kBlobMaxLength) {
    return;
  }
  const Transform& t = object.transform();
  const glm::vec3 forward = t.forward(), right = t.right();
  const glm::vec3 at = t.position();
  const glm::vec3 centre = (model.min + model.max) * 0.5f;
  glm::mat4 m{1.0f};
  // Right and forward are flattened and normalised again, so the blob stays level when the object
  // tilts. A model 1.8 wide and 4.5 long scales the plane by 2.43 and 5.4, a little past its
  // outline.
  m[0] = glm::vec4(glm::normalize(glm::vec3(right.x, 0, right.z)) * extent.x * 1.35f, 0.0f);
  m[1] = glm::vec4(0, 1, 0, 0);
  m[2] = glm::vec4(glm::normalize(glm::vec3(forward.x, 0, forward.z)) * extent.z * 1.2f, 0.0f);
  m[3] = glm::vec4(at + right * centre.x + forward * centre.z + glm::vec3(0, 0.03f, 0), 1.0f);
  // The distance of 1e8 sorts blobs ahead of nearer overlays, so that dust, rings and glows blend
  // over them.
  overlays_.push_back({&meshes_.get(MeshShape::Plane), world_textures_->soft_spot(), false, true,
                       false, false, 1e8f,
                       make_instance(m, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), glm::vec3(0.0f), false,
                                     {1.0f, 0.0f, 1.0f, 0.0f})});
}

void WorldRenderer::draw_pass(std::vector<Item>& items, bool transparent, bool back_to_front) {
  std::vector<const Item*> chosen;
  for (const Item& item : items) {
    if (item.transparent == transparent && item.distance >= 0.0f) chosen.push_back(&item);
  }
  // The back-to-front sort is stable because equal distances are common: both rings of a pulse
  // share one, as do all blobs, and they must not swap places between frames.
  if (back_to_front) {
    // Back to front, so that nearer glass and bays blend over farther ones.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
  } else {
    // Batched by look, nearest first within a batch, for the early depth test.
    std::sort(chosen.begin(), chosen.end(), [](const Item* a, const Item* b) {
      return std::tie(a->mesh, a->texture, a->mirrored, a->distance) <
             std::tie(b->mesh, b->texture, b->mirrored, b->distance);
    });
  }
  draw_items(chosen);
}

// Uploads the instances in the order given, then draws each run of matching neighbours with one
// call: meshes A, A, B, A take three. The caller sorts the list and sets the program, depth and
// culling beforehand; the shadow pass comes through here too.
void WorldRenderer::draw_items(const std::vector<const Item*>& chosen) {
  if (chosen.empty()) return;
  instances_.clear();
  for (const Item* item : chosen) instances_.push_back(item->instance);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
  for (std::size_t first = 0; first < chosen.size();) {
    std::size_t end = first + 1;
    while (end < chosen.size() && chosen[end]->same_batch(*chosen[first])) ++end;
    const Item& item = *chosen[first];
    glBindVertexArray(item.mesh->vao);
    // The draw call below takes no first-instance argument, so the start of this run in the shared
    // buffer is passed on here.
    point_instances(first);
    glBindTexture(GL_TEXTURE_2D, item.texture != 0 ? item.texture : textures_.white());
    if (item.additive) {
      // Adds light without darkening what lies behind, so overlapping glows brighten each other.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Mirrored objects turn their triangles inside out; the view's own mirror does the same.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    const auto count = static_cast<GLsizei>(end - first);
    glDrawElementsInstanced(GL_TRIANGLES, item.mesh->index_count, GL_UNSIGNED_INT, nullptr, count);
    ++counts_.draw_calls;
    counts_.triangles += item.mesh->index_count / 3 * count;
    first = end;
  }
}

}  // namespace engine::desktop
