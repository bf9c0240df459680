/*
 * Generates a few basic shapes as plain triangle lists, centred on the origin and one unit across,
 * and uploads each to its own vertex array and buffer. The constructor builds every shape up front
 * and get only looks one up, so a GL context must be current when the library is created and
 * destroyed.
 */
#include "desktop/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

namespace engine::desktop {
namespace {

// Interleaved vertex layout. upload() feeds position, normal and uv to attribute locations 0, 1
// and 2, so a change here must be matched there and in the shaders.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

using Vertices = std::vector<MeshVertex>;
constexpr float kPi = std::numbers::pi_v<float>;

// A square face with outward normal `n`, spanned by `u` and `v` (n = u x v), counter-clockwise.
void add_face(Vertices& out, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
  // The face sits half a unit out along its normal. For n = +x, u = -z and v = +y, corner a is
  // (0.5, -0.5, 0.5).
  const glm::vec3 c = n * 0.5f;
  const MeshVertex a{c - u * 0.5f - v * 0.5f, n, {0, 0}}, b{c + u * 0.5f - v * 0.5f, n, {1, 0}},
      d{c + u * 0.5f + v * 0.5f, n, {1, 1}}, e{c - u * 0.5f + v * 0.5f, n, {0, 1}};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// Each face has its own four corners, so normals stay flat across it. Every u and v pair must keep
// u x v = n, or that face would wind the wrong way.
Vertices box() {
  Vertices v;
  add_face(v, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  add_face(v, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  add_face(v, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
  add_face(v, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
  add_face(v, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  add_face(v, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
  return v;
}

// Lies at y = 0 and winds counter-clockwise seen from above, so only its upper side is a front
// face.
Vertices plane() {
  Vertices v;
  const glm::vec3 n{0, 1, 0};
  const MeshVertex a{{-0.5f, 0, 0.5f}, n, {0, 0}}, b{{0.5f, 0, 0.5f}, n, {1, 0}},
      c{{0.5f, 0, -0.5f}, n, {1, 1}}, d{{-0.5f, 0, -0.5f}, n, {0, 1}};
  v.insert(v.end(), {a, b, c, a, c, d});
  return v;
}

// Each segment adds 12 vertices: two side triangles and one triangle for each cap. With 24
// segments that makes 288.
Vertices cylinder(int segments) {
  Vertices v;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    // The negated sine makes the angle run counter-clockwise seen from above, which gives the side
    // triangles an outward winding.
    const glm::vec3 n0{std::cos(a0), 0, -std::sin(a0)}, n1{std::cos(a1), 0, -std::sin(a1)};
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    // The last segment ends at u = 1 instead of returning to 0, so the texture does not run
    // backwards across the seam.
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const MeshVertex b0{n0 * 0.5f + glm::vec3(0, -0.5f, 0), n0, {u0, 0}};
    const MeshVertex b1{n1 * 0.5f + glm::vec3(0, -0.5f, 0), n1, {u1, 0}};
    const MeshVertex t0{n0 * 0.5f + glm::vec3(0, 0.5f, 0), n0, {u0, 1}};
    const MeshVertex t1{n1 * 0.5f + glm::vec3(0, 0.5f, 0), n1, {u1, 1}};
    v.insert(v.end(), {b0, b1, t1, b0, t1, t0});
    // Maps the unit circle into the texture square: direction (1, 0) lands on (1, 0.5).
    const glm::vec2 c0 = glm::vec2(n0.x, -n0.z) * 0.5f + 0.5f,
                    c1 = glm::vec2(n1.x, -n1.z) * 0.5f + 0.5f;
    v.push_back({{0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    v.push_back({t0.position, {0, 1, 0}, c0});
    v.push_back({t1.position, {0, 1, 0}, c1});
    v.push_back({{0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}});
    // The rim points come in the opposite order to the top cap, so this one faces down.
    v.push_back({b1.position, {0, -1, 0}, c1});
    v.push_back({b0.position, {0, -1, 0}, c0});
  }
  return v;
}

// Ring 0 is the top pole and the last ring the bottom one. At each pole one triangle of every quad
// collapses to practically no area, which is harmless.
Vertices sphere(int rings, int segments) {
  Vertices v;
  auto at = [&](int ring, int seg) {
    const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                      -std::sin(theta) * std::sin(phi)};
    return MeshVertex{n * 0.5f,
                      n,
                      {static_cast<float>(seg) / static_cast<float>(segments),
                       1.0f - static_cast<float>(ring) / static_cast<float>(rings)}};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const MeshVertex a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      v.insert(v.end(), {a, b, c, a, c, d});
    }
  }
  return v;
}

// A cylinder turned to lie along x, as wheels sit on their axles.
Vertices wheel() {
  Vertices v = cylinder(20);
  for (MeshVertex& m : v) {
    // This is a quarter turn about z, not a mirroring, so the winding survives: the top cap's
    // centre (0, 0.5, 0) moves to (0.5, 0, 0). Normals need the same turn.
    m.position = {m.position.y, -m.position.x, m.position.z};
    m.normal = {m.normal.y, -m.normal.x, m.normal.z};
  }
  return v;
}

GpuMesh upload(const Vertices& v) {
  GpuMesh m;
  m.vertex_count = static_cast<int>(v.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  // Must be bound before the attribute pointers are set, because each of them records the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Unbinding keeps later attribute calls from altering this mesh's vertex array.
  glBindVertexArray(0);
  return m;
}

}  // namespace

MeshLibrary::MeshLibrary() {
  meshes_[static_cast<int>(MeshShape::Box)] = upload(box());
  meshes_[static_cast<int>(MeshShape::Cylinder)] = upload(cylinder(24));
  meshes_[static_cast<int>(MeshShape::Sphere)] = upload(sphere(12, 20));
  meshes_[static_cast<int>(MeshShape::Plane)] = upload(plane());
  meshes_[static_cast<int>(MeshShape::Wheel)] = upload(wheel());
}

MeshLibrary::~MeshLibrary() {
  for (GpuMesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const GpuMesh& MeshLibrary::get(MeshShape shape) const {
  const int i = static_cast<int>(shape);
  // A value outside the enum's range falls back to slot 0 instead of reading past the array.
  return meshes_[static_cast<std::size_t>(i >= 0 && i < kShapes ? i : 0)];
}

}  // namespace engine::desktop
