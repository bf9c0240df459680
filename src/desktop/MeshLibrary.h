#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/media/MeshRenderer.h"

namespace engine::desktop {

/// One corner of a drawn triangle: where, which way it faces, its texture place and its baked
/// tint (ambient occlusion in rgb, white where nothing was baked).
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
};

/// One indexed triangle list uploaded to the GPU, with the per-instance attributes enabled.
struct GpuMesh {
  unsigned vao = 0;        ///< the vertex array with the mesh's and the instances' attributes
  unsigned vbo = 0;        ///< the vertex buffer
  unsigned ebo = 0;        ///< the index buffer (32-bit indices)
  int index_count = 0;     ///< triangles times three
  glm::vec3 centre{0.0f};  ///< centre of the mesh's bounding box, in its own units
  float radius = 0.0f;     ///< half the bounding box's diagonal
};

/// Uploads a triangle list (needs a current GL context).
GpuMesh upload_mesh(const std::vector<MeshVertex>& vertices,
                    const std::vector<std::uint32_t>& indices);
/// Frees what upload_mesh made and empties `mesh`.
void release_mesh(GpuMesh& mesh);

/// The built-in shapes, each filling the unit cube around the origin, built once.
class MeshLibrary {
 public:
  /// Builds and uploads every shape (needs a current GL context).
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// The mesh of a shape (an unknown value gives the box).
  const GpuMesh& get(MeshShape shape) const;
  /// The ground: a flat grid, fine around its middle and coarse out to 1500 m, whose corners
  /// carry the lawn's colour.
  const GpuMesh& ground() const { return ground_; }
  /// A ring of hills of radius 1 and heights of a few hundredths, two ranges deep.
  const GpuMesh& hills() const { return hills_; }
  /// Spacing of the ground grid's fine middle, in metres: the grid moves in whole cells.
  static constexpr float kGroundCell = 3.0f;

 private:
  static constexpr int kShapes = 5;
  std::array<GpuMesh, kShapes> meshes_{};
  GpuMesh ground_;
  GpuMesh hills_;
};

}  // namespace engine::desktop
