#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/MeshInstance.h"
#include "desktop/MeshLibrary.h"
#include "desktop/ModelLibrary.h"
#include "desktop/TyreDust.h"
#include "platform/media/QualityTier.h"

namespace engine {
class Camera;
class Effect;
class GameObject;
class MeshRenderer;
class Object;
class Scene;
class VehicleController;
}  // namespace engine

namespace engine::desktop {

class GlProgram;
class MultisampleTarget;
class ShadowMap;
class TextureCache;
class WorldTextures;

/// What the world renderer sees through: where from, which way and how wide.
struct View {
  glm::mat4 view{1.0f};                      ///< world to eye, GL's axes
  glm::mat4 projection{1.0f};                ///< eye to clip
  glm::vec3 position{0.0f};                  ///< the eye in the world
  glm::vec3 sky_color{0.53f, 0.75f, 0.95f};  ///< the camera's background, overhead
  float near_clip = 0.3f;                    ///< distance of the near plane
  float far_clip = 1000.0f;                  ///< distance of the far plane
  bool fog = true;                           ///< distant things fade into the horizon
  bool lit = true;  ///< shaded by sun and sky; plain colours otherwise (the map)
};

/// The game's clocks as the renderer animates with them.
struct FrameTime {
  double scaled = 0.0;    ///< game time: walking, particles (stops when the game pauses)
  double unscaled = 0.0;  ///< wall time: clouds, pulsing markers
};

/// What the last frame of the world cost.
struct RenderCounts {
  int draw_calls = 0;
  int triangles = 0;
};

/// Draws the world through the scene's rendering camera: a sky with clouds and hills, an endless
/// ground, and every active MeshRenderer as its model or shape, lit per pixel by the sun and the
/// sky, shadowed (a sun shadow map on the high tier, blobs on the low), faded into the horizon;
/// over it the effects: each showing `Effect` and the dust of cars braking hard.
class WorldRenderer {
 public:
  /// A renderer taking its textures from `textures` (needs a current GL context).
  explicit WorldRenderer(TextureCache& textures);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Draws the scene into the whole framebuffer; with no enabled camera only the sky shows.
  void draw(const Scene& scene, glm::ivec2 framebuffer, const FrameTime& time);
  /// The view of a camera for a framebuffer of the given aspect (width / height).
  static View view_of(const Camera& camera, float aspect);
  /// Draws the scene's meshes seen through `view` into the current viewport; `world` adds the
  /// ground, the sky, shadows and effects (the minimap has none of them).
  void draw_meshes(const Scene& scene, const View& view, bool world);
  /// Chooses how much each frame may cost.
  void set_quality(QualityTier tier) { quality_ = tier; }
  /// The tier frames are drawn at.
  QualityTier quality() const { return quality_; }
  /// What the last frame cost.
  const RenderCounts& counts() const { return counts_; }
  /// The models, for their sizes.
  const ModelLibrary& models() const { return models_; }

 private:
  struct Item;
  struct Walk;
  struct Burst;
  struct Dust;
  struct SurfaceInput;
  void draw_sky(const View& view);
  void draw_shadow_map(const View& view);
  void collect(const Scene& scene, const View& view, bool world);
  void add_renderer(const MeshRenderer& mr, const View& view, bool world);
  void add_shape(const MeshRenderer& mr, const SurfaceInput& in, const View& view);
  void add_model(const MeshRenderer& mr, const GpuModel& model, const SurfaceInput& in,
                 const View& view, bool world);
  void add_item(const GpuMesh& mesh, unsigned texture, const glm::mat4& model,
                const SurfaceInput& in, const View& view, bool casts);
  void add_glow(const glm::vec3& centre, float radius, const glm::vec3& emission, const View& view);
  void add_blob(const GameObject& object, const GpuModel& model);
  void add_effect(const Effect& effect, const View& view);
  void add_confetti(const Effect& effect, const View& view);
  void add_pulse(const Effect& effect, const View& view);
  void add_dust(const VehicleController& car, const View& view);
  void add_billboard(const glm::vec3& centre, float size, const glm::vec4& color, unsigned texture,
                     bool additive, const View& view);
  std::array<float, 4> limb_swing(const GameObject& object);
  void set_lit_uniforms(const View& view, bool world);
  void draw_items(const std::vector<const Item*>& chosen);
  void draw_pass(std::vector<Item>& items, bool transparent, bool back_to_front);
  void add_ground(const View& view);

  TextureCache& textures_;
  MeshLibrary meshes_;
  ModelLibrary models_;
  std::unique_ptr<WorldTextures> world_textures_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> depth_;
  std::unique_ptr<GlProgram> sky_;
  std::unique_ptr<ShadowMap> shadow_;
  std::unique_ptr<MultisampleTarget> msaa_;
  QualityTier quality_ = QualityTier::High;
  glm::mat4 shadow_matrix_{1.0f};
  bool shadows_on_ = false;
  FrameTime time_;
  unsigned sky_vao_ = 0;
  unsigned instance_vbo_ = 0;
  std::vector<Item> items_;
  std::vector<Item> overlays_;  // blob shadows, glows and particles, blended over the world
  std::vector<MeshInstance> instances_;
  std::map<const GameObject*, Walk> walks_;
  std::map<const Effect*, Burst> bursts_;
  std::map<const GameObject*, Dust> dust_;
  RenderCounts counts_;
};

}  // namespace engine::desktop
