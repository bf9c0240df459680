#pragma once

#include <array>

#include "platform/media/MeshRenderer.h"

namespace engine::desktop {

/// One shape uploaded to the GPU: positions, normals and texture coordinates.
struct GpuMesh {
  unsigned vao = 0;      ///< the vertex array with the shape's attributes
  unsigned vbo = 0;      ///< the vertex buffer
  int vertex_count = 0;  ///< triangles times three
};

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

 private:
  static constexpr int kShapes = 5;
  std::array<GpuMesh, kShapes> meshes_{};
};

}  // namespace engine::desktop
