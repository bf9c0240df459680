#pragma once

#include <cstddef>

#include <glm/glm.hpp>

namespace engine::desktop {

/// First and last vertex attribute location fed per instance rather than per vertex.
inline constexpr unsigned kFirstInstanceAttribute = 4;
inline constexpr unsigned kLastInstanceAttribute = 13;

/// One drawn copy of a mesh, as the world shaders read it (locations 4 to 13).
struct MeshInstance {
  glm::mat4 model{1.0f};         ///< mesh to world
  glm::vec4 normal[3];           ///< columns of the normal matrix
  glm::vec4 color{1.0f};         ///< linear base colour and opacity
  glm::vec4 emission_lit{0.0f};  ///< linear emission, and 1 in w when lit by sun and sky
  glm::vec4 surface{1.0f, 0.0f, 0.0f,
                    0.0f};  ///< roughness, metalness, textured (0/1), ground (0/1)
};

/// Builds an instance, working out the normal matrix of `model`.
MeshInstance make_instance(const glm::mat4& model, const glm::vec4& color,
                           const glm::vec3& emission, bool lit, glm::vec4 surface);

/// Points the per-instance attributes of the bound vertex array at instance `first` of the
/// bound array buffer.
void point_instances(std::size_t first);

}  // namespace engine::desktop
