/*
 * Builds the built-in shapes, the ground and the hills in memory and uploads each as an indexed
 * mesh. The shape builders return loose triangles that upload_soup() numbers in order, while the
 * ground and hills share vertices through their own indices. Both ways end in upload_mesh(), which
 * also works out bounds and sets up the vertex array. MeshLibrary makes all the meshes when
 * constructed and releases them when destroyed, so a current OpenGL context is needed at both
 * times.
 */
#include "desktop/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/MeshInstance.h"

namespace engine::desktop {
namespace {

using Vertices = std::vector<MeshVertex>;
constexpr float kPi = std::numbers::pi_v<float>;

// A square face with outward normal `n`, spanned by `u` and `v` (n = u x v), counter-clockwise.
void add_face(Vertices& out, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
  // Half a unit out along the normal, so six such faces make a cube from -0.5 to 0.5.
  const glm::vec3 c = n * 0.5f;
  const MeshVertex a{c - u * 0.5f - v * 0.5f, n, {0, 0}}, b{c + u * 0.5f - v * 0.5f, n, {1, 0}},
      d{c + u * 0.5f + v * 0.5f, n, {1, 1}}, e{c - u * 0.5f + v * 0.5f, n, {0, 1}};
  out.insert(out.end(), {a, b, d, a, d, e});
}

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

Vertices plane() {
  Vertices v;
  const glm::vec3 n{0, 1, 0};
  const MeshVertex a{{-0.5f, 0, 0.5f}, n, {0, 0}}, b{{0.5f, 0, 0.5f}, n, {1, 0}},
      c{{0.5f, 0, -0.5f}, n, {1, 1}}, d{{-0.5f, 0, -0.5f}, n, {0, 1}};
  v.insert(v.end(), {a, b, c, a, c, d});
  return v;
}

// Side vertices carry outward normals and the caps repeat the rim with vertical ones, so the
// shading is smooth around the side but keeps a hard edge at the caps.
Vertices cylinder(int segments) {
  Vertices v;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    // The negated sine makes the angle run counter-clockwise seen from above, which the triangle
    // order below relies on to face outwards.
    const glm::vec3 n0{std::cos(a0), 0, -std::sin(a0)}, n1{std::cos(a1), 0, -std::sin(a1)};
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    // Reaches 1 on the last segment instead of wrapping to 0, which would squeeze the whole
    // texture backwards into that segment.
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const MeshVertex b0{n0 * 0.5f + glm::vec3(0, -0.5f, 0), n0, {u0, 0}};
    const MeshVertex b1{n1 * 0.5f + glm::vec3(0, -0.5f, 0), n1, {u1, 0}};
    const MeshVertex t0{n0 * 0.5f + glm::vec3(0, 0.5f, 0), n0, {u0, 1}};
    const MeshVertex t1{n1 * 0.5f + glm::vec3(0, 0.5f, 0), n1, {u1, 1}};
    v.insert(v.end(), {b0, b1, t1, b0, t1, t0});
    // Maps the rim from -1..1 to 0..1, so the cap's texture is a disc around (0.5, 0.5).
    const glm::vec2 c0 = glm::vec2(n0.x, -n0.z) * 0.5f + 0.5f,
                    c1 = glm::vec2(n1.x, -n1.z) * 0.5f + 0.5f;
    v.push_back({{0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    v.push_back({t0.position, {0, 1, 0}, c0});
    v.push_back({t1.position, {0, 1, 0}, c1});
    v.push_back({{0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}});
    // The rim points come in the opposite order to the top cap's, so that this one faces down.
    v.push_back({b1.position, {0, -1, 0}, c1});
    v.push_back({b0.position, {0, -1, 0}, c0});
  }
  return v;
}

// Ring 0 is the top pole and the last ring the bottom one. Quads touching a pole have two corners
// in the same place, so one of their two triangles has practically no area.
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
    // A quarter turn about z, not a mirroring, so the triangles still face outwards: the top cap's
    // centre (0, 0.5, 0) moves to (0.5, 0, 0). Normals must turn the same way.
    m.position = {m.position.y, -m.position.x, m.position.z};
    m.normal = {m.normal.y, -m.normal.x, m.normal.z};
  }
  return v;
}

// Grid line positions from the middle outwards: kGroundCell apart for 40 cells, then growing
// by half each step out to the horizon.
std::vector<float> ground_lines() {
  std::vector<float> out;
  for (int k = 0; k <= 40; ++k) out.push_back(MeshLibrary::kGroundCell * static_cast<float>(k));
  // Steps are 2 cells, then 3, then 4.5 and so on. The test looks at the last line added, so the
  // outermost line is the first at 1500 or beyond.
  for (float step = MeshLibrary::kGroundCell * 2; out.back() < 1500.0f; step *= 1.5f) {
    out.push_back(out.back() + step);
  }
  return out;
}

GpuMesh ground_grid() {
  const std::vector<float> half = ground_lines();
  std::vector<float> lines;
  for (auto it = half.rbegin(); it != half.rend(); ++it) lines.push_back(-*it);
  // Skips the middle line, which the mirrored half already added: 0, 1, 2 becomes -2, -1, 0, 1, 2.
  // A second zero would make a strip without width.
  lines.insert(lines.end(), half.begin() + 1, half.end());
  const auto n = static_cast<std::uint32_t>(lines.size());
  Vertices v;
  for (float z : lines) {
    // The texture coordinates are the ground position itself, not a 0 to 1 range.
    for (float x : lines) v.push_back({{x, 0, z}, {0, 1, 0}, {x, z}});
  }
  std::vector<std::uint32_t> indices;
  for (std::uint32_t r = 0; r + 1 < n; ++r) {
    for (std::uint32_t c = 0; c + 1 < n; ++c) {
      // Corners of one cell, with d and e on the next row: for n = 5, r = 1, c = 2 they are 7, 8,
      // 12 and 13. The order below faces up.
      const std::uint32_t a = r * n + c, b = a + 1, d = a + n, e = d + 1;
      indices.insert(indices.end(), {a, d, e, a, e, b});
    }
  }
  return upload_mesh(v, indices);
}

// Two ranges: a far bluish one and a nearer green one, each a sum of a few slow waves.
GpuMesh hill_ring() {
  constexpr int kSegments = 180;
  Vertices v;
  std::vector<std::uint32_t> indices;
  const struct Range {
    float radius, base, phase;
    glm::u8vec4 color;
  } ranges[] = {{1.0f, 0.05f, 1.3f, {120, 140, 160, 255}}, {0.8f, 0.03f, 4.1f, {90, 120, 80, 255}}};
  // The far range comes first in the indices, so the nearer one is drawn after it.
  for (const Range& range : ranges) {
    const auto first = static_cast<std::uint32_t>(v.size());
    // One column more than there are segments: the last repeats the first angle and closes the
    // ring, as the indices do not wrap.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kSegments;
      // Whole numbers of waves (3, 7, 17) make the heights meet where the ring closes. Even with
      // all three at their lowest, the nearer range gives 0.03 - 0.038 = -0.008, times 0.8, still
      // above the foot at -0.02.
      const float h = range.base + 0.02f * std::sin(a * 3 + range.phase) +
                      0.012f * std::sin(a * 7 + 2 * range.phase) +
                      0.006f * std::sin(a * 17 + 3 * range.phase);
      const glm::vec3 out{std::cos(a), 0, std::sin(a)};
      const glm::vec3 foot = out * range.radius;
      const glm::vec3 top = foot + glm::vec3(0, h * range.radius, 0);
      v.push_back({foot - glm::vec3(0, 0.02f, 0), -out, {0, 0}, range.color});
      v.push_back({top, glm::normalize(glm::vec3(0, 1, 0) - out), {0, 1}, range.color});
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
      // Each column adds two vertices, foot then top, so column i starts at first + 2 * i.
      const std::uint32_t a = first + 2 * i;
      // Facing the middle, where the camera is.
      indices.insert(indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
  }
  return upload_mesh(v, indices);
}

// The built-in shapes are plain triangle soups; they are drawn through the same indexed path as
// the models.
GpuMesh upload_soup(const Vertices& v) {
  std::vector<std::uint32_t> indices(v.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
  return upload_mesh(v, indices);
}

}  // namespace

GpuMesh upload_mesh(const std::vector<MeshVertex>& vertices,
                    const std::vector<std::uint32_t>& indices) {
  GpuMesh m;
  m.index_count = static_cast<int>(indices.size());
  glm::vec3 lo{0.0f}, hi{0.0f};
  // Starting from a real vertex keeps the origin out of the bounds: a mesh from x = 5 to 7 is
  // centred on 6, not 3.5. An empty mesh keeps zero bounds.
  if (!vertices.empty()) lo = hi = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  m.centre = (lo + hi) * 0.5f;
  // Half the box's diagonal, so the sphere around the centre holds every vertex, though not always
  // tightly: about 0.87 for the unit box.
  m.radius = glm::length(hi - lo) * 0.5f;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  // Bound before the index buffer, because the vertex array records that binding; it must also be
  // unbound before any other index buffer is bound.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised, so the shader sees bytes 0 to 255 as 0 to 1.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(MeshVertex, color)));
  // The instance attributes are pointed at the instance buffer when drawn.
  for (GLuint location = kFirstInstanceAttribute; location <= kLastInstanceAttribute; ++location) {
    glEnableVertexAttribArray(location);
    // Advances once per instance instead of once per vertex. point_instances() must supply the
    // pointers before a draw.
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return m;
}

void release_mesh(GpuMesh& mesh) {
  glDeleteBuffers(1, &mesh.ebo);
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteVertexArrays(1, &mesh.vao);
  // Clears the caller's copy, since OpenGL may hand the deleted names out again.
  mesh = GpuMesh{};
}

MeshLibrary::MeshLibrary() {
  meshes_[static_cast<int>(MeshShape::Box)] = upload_soup(box());
  meshes_[static_cast<int>(MeshShape::Cylinder)] = upload_soup(cylinder(24));
  meshes_[static_cast<int>(MeshShape::Sphere)] = upload_soup(sphere(12, 20));
  meshes_[static_cast<int>(MeshShape::Plane)] = upload_soup(plane());
  meshes_[static_cast<int>(MeshShape::Wheel)] = upload_soup(wheel());
  ground_ = ground_grid();
  hills_ = hill_ring();
}

MeshLibrary::~MeshLibrary() {
  for (GpuMesh& m : meshes_) release_mesh(m);
  release_mesh(ground_);
  release_mesh(hills_);
}

const GpuMesh& MeshLibrary::get(MeshShape shape) const {
  const int i = static_cast<int>(shape);
  // A value outside the table falls back to slot 0 rather than reading past the array.
  return meshes_[static_cast<std::size_t>(i >= 0 && i < kShapes ? i : 0)];
}

}  // namespace engine::desktop
