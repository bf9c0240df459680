/*
 * Maps mesh shapes to and from their names for scene files and fields set by name, and places the
 * unit shape in the world. Both name lookups and the list in error messages read the same table,
 * so they cannot disagree.
 */
#include "platform/media/MeshRenderer.h"

#include <array>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer);

namespace {

// A new MeshShape needs a row here and a larger array size; without a row, name() returns "box"
// for it and its own name is refused on load.
constexpr std::array<std::pair<MeshShape, std::string_view>, 5> kShapeNames{{
    {MeshShape::Box, "box"},
    {MeshShape::Cylinder, "cylinder"},
    {MeshShape::Sphere, "sphere"},
    {MeshShape::Plane, "plane"},
    {MeshShape::Wheel, "wheel"},
}};

std::string known_shapes() {
  std::string list;
  for (const auto& [shape, text] : kShapeNames) {
    if (!list.empty()) list += ", ";
    list += text;
  }
  return list;
}

}  // namespace

std::string_view name(MeshShape shape) {
  for (const auto& [s, text] : kShapeNames) {
    if (s == shape) return text;
  }
  return "box";
}

std::optional<MeshShape> mesh_shape_from_name(std::string_view text) {
  for (const auto& [shape, n] : kShapeNames) {
    if (n == text) return shape;
  }
  return std::nullopt;
}

void FieldCodec<MeshShape>::load(MeshShape& f, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_string()) ctx.fail("expected a mesh name (" + known_shapes() + ")");
  const auto shape = mesh_shape_from_name(j.get<std::string>());
  // The check comes before the dereference, which relies on fail not returning.
  if (!shape) ctx.fail("unknown mesh '" + j.get<std::string>() + "' (" + known_shapes() + ")");
  f = *shape;
}

// The field is assigned only after the name is found, so a refused value leaves the old shape in
// place.
void FieldCodec<MeshShape>::set(MeshShape& f, const Value& v) {
  const auto shape = mesh_shape_from_name(codec_detail::to_text(v));
  if (!shape) throw ValueError("unknown mesh (" + known_shapes() + ")");
  f = *shape;
}

glm::mat4 MeshRenderer::shape_to_world() const {
  // The scale acts first and the offset second, so the offset is not multiplied by size: with size
  // 2 and offset 1, a point at 0.5 goes to 1 and then to 2.
  const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), offset), size);
  return transform().local_to_world() * local;
}

}  // namespace engine
