#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/MeshLibrary.h"

namespace engine::desktop {

/// How one part of a model looks: a glTF metallic-roughness material, by name.
struct SurfaceLook {
  std::string name;            ///< the material's name ("paint", "glass", "light_head", ...)
  glm::vec4 base_color{1.0f};  ///< linear colour and opacity
  float metallic = 0.0f;       ///< 0 dielectric .. 1 metal
  float roughness = 1.0f;      ///< 0 mirror .. 1 matte
  glm::vec3 emission{0.0f};    ///< linear light given off
  bool blend = false;          ///< see-through (glass, veils)
  int image = -1;              ///< index into the model's images, or -1
};

/// A decoded picture embedded in a model, RGBA rows top first as glTF has them.
struct ModelImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

/// A node of the model's tree; its origin is the joint a limb swings about.
struct ModelNode {
  std::string name;
  int parent = -1;        ///< index of the parent node, -1 for a root
  glm::mat4 local{1.0f};  ///< node to parent
};

/// One material's triangles of one node.
struct ModelPart {
  int node = 0;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  SurfaceLook look;
};

/// A glTF 2.0 model read into plain arrays, checked and ready to upload; parents come before
/// their children in `nodes`.
struct GltfModel {
  std::vector<ModelNode> nodes;
  std::vector<ModelPart> parts;
  std::vector<ModelImage> images;
  glm::vec3 min{0.0f};  ///< bounding box of every part, in model units
  glm::vec3 max{0.0f};

  /// Reads a .glb (or .gltf) file; throws std::runtime_error naming the file and the fault for
  /// anything it cannot draw safely (accessors past their buffers, indices past their vertices).
  static GltfModel load(const std::string& file);
  /// The index of the first node with this name, or -1.
  int find_node(const std::string& name) const;
};

}  // namespace engine::desktop
