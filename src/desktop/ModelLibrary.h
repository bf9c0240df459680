#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GltfModel.h"
#include "desktop/MeshLibrary.h"

namespace engine::desktop {

/// One material's triangles of a model on the GPU.
struct GpuModelPart {
  GpuMesh mesh;
  SurfaceLook look;
  int node = 0;
  unsigned texture = 0;  ///< the part's own picture, or 0
};

/// A model uploaded for drawing: its node tree and parts, and the joints a walk swings.
struct GpuModel {
  std::vector<ModelNode> nodes;
  std::vector<GpuModelPart> parts;
  std::vector<unsigned> textures;  ///< the model's pictures, shared by its parts
  glm::vec3 min{0.0f};             ///< bounding box in model units
  glm::vec3 max{0.0f};
  int triangles = 0;
  /// Limbs swung by walking, by node index (-1 where the model has none).
  int arm_l = -1, arm_r = -1, leg_l = -1, leg_r = -1;
};

/// The models/<name>.glb files of the assets folder, loaded on first use and kept for the run.
/// A model that cannot be read is reported once and then drawn as its object's built-in shape.
class ModelLibrary {
 public:
  ModelLibrary() = default;
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  /// The model at an asset path ("models/limousine"), or nullptr when it cannot be drawn
  /// (needs a current GL context).
  const GpuModel* get(const std::string& asset_path);
  /// Bytes of vertex and index data uploaded so far.
  std::size_t uploaded_bytes() const { return uploaded_bytes_; }

 private:
  std::unique_ptr<GpuModel> upload(const GltfModel& model);

  std::map<std::string, std::unique_ptr<GpuModel>> models_;
  std::size_t uploaded_bytes_ = 0;
};

}  // namespace engine::desktop
