/*
 * Packs the data of one drawn copy and describes its layout to OpenGL. The field offsets, the
 * attribute locations and the shaders' inputs must agree, so a change to MeshInstance has to be
 * carried through here.
 */
#include "desktop/MeshInstance.h"

#include <epoxy/gl.h>

namespace engine::desktop {

MeshInstance make_instance(const glm::mat4& model, const glm::vec4& color,
                           const glm::vec3& emission, bool lit, glm::vec4 surface) {
  MeshInstance i;
  i.model = model;
  // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
  // scales a normal's x by 0.5. The model must be invertible.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
  for (int c = 0; c < 3; ++c) i.normal[c] = glm::vec4(n[c], 0.0f);
  i.color = color;
  i.emission_lit = glm::vec4(emission, lit ? 1.0f : 0.0f);
  i.surface = surface;
  return i;
}

void point_instances(std::size_t first) {
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const std::size_t base = first * sizeof(MeshInstance);
  // With an array buffer bound, OpenGL reads this pointer as a byte offset into it.
  auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + sizeof(glm::vec4) * c));
  }
  for (GLuint c = 0; c < 3; ++c) {
    // Locations 8 to 10 read three floats of each column and step over the padding w.
    glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + sizeof(glm::vec4) * c));
  }
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, emission_lit)));
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, surface)));
}

}  // namespace engine::desktop
