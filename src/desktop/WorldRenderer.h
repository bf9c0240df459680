#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/MeshLibrary.h"

namespace engine {
class Camera;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace engine::desktop {

class GlProgram;
class TextureCache;
struct MeshInstance;

/// What the world renderer sees through: where from, which way and how wide.
struct View {
  glm::mat4 view{1.0f};                      ///< world to eye, GL's axes
  glm::mat4 projection{1.0f};                ///< eye to clip
  glm::vec3 position{0.0f};                  ///< the eye in the world
  glm::vec3 sky_color{0.53f, 0.75f, 0.95f};  ///< the camera's background, overhead
  bool fog = true;                           ///< distant things fade into the horizon
  bool lit = true;  ///< shaded by sun and sky; plain colours otherwise (the map)
};

/// Draws the world through the scene's rendering camera: a sky, an endless ground, and every
/// active MeshRenderer, lit by a sun and the sky, faded into the horizon with distance.
class WorldRenderer {
 public:
  /// A renderer taking its textures from `textures` (needs a current GL context).
  explicit WorldRenderer(TextureCache& textures);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Draws the scene into the whole framebuffer; with no enabled camera only the sky shows.
  void draw(const Scene& scene, glm::ivec2 framebuffer);
  /// The view of a camera for a framebuffer of the given aspect (width / height).
  static View view_of(const Camera& camera, float aspect);
  /// Draws the scene's meshes seen through `view` into the current viewport; `world` adds the
  /// ground and the sky (the minimap has neither).
  void draw_meshes(const Scene& scene, const View& view, bool world);

 private:
  struct Item;
  void draw_sky(const View& view);
  void draw_ground(const View& view);
  void collect(const Scene& scene, const View& view);
  void add_item(const MeshRenderer& mr, const View& view, const std::array<glm::vec4, 6>& planes);
  void draw_items(const std::vector<Item>& items, bool transparent);

  TextureCache& textures_;
  MeshLibrary meshes_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> sky_;
  unsigned sky_vao_ = 0;
  unsigned instance_vbo_ = 0;
  std::vector<Item> items_;
  std::vector<MeshInstance> instances_;
};

}  // namespace engine::desktop
