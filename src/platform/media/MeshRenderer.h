#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/media/Material.h"

namespace engine {

/// The built-in shapes a scene object can be drawn as, each filling a unit cube before `size`.
enum class MeshShape {
  Box,       ///< a cube
  Cylinder,  ///< upright, along y
  Sphere,    ///< a ball
  Plane,     ///< a flat square in x-z facing up, for ground patches, bays and road marks
  Wheel,     ///< a cylinder lying along x, as a car's wheel turns
};

/// Name of a shape as written in scene files ("box", "cylinder", "sphere", "plane", "wheel").
std::string_view name(MeshShape shape);
/// The shape with this name; empty for an unknown name.
std::optional<MeshShape> mesh_shape_from_name(std::string_view text);

/// Reads a shape by name so that a misspelt mesh stops the scene load with its position.
template <>
struct FieldCodec<MeshShape> {
  static constexpr const char* kind = "mesh";
  static void load(MeshShape& f, const nlohmann::json& j, const LoadContext& ctx);
  static Value get(const MeshShape& f) { return std::string(name(f)); }
  static void set(MeshShape& f, const Value& v);
};

/// Gives a scene object a look: one built-in shape in a material, scaled by the object's transform,
/// or a model. A model is drawn in its own metres at the object's transform and `offset`; the
/// shape and `size` stand in for it wherever the model cannot be drawn.
/// Only the desktop and web renderers read models; the headless runner never opens them.
class MeshRenderer : public Behaviour {
 public:
  MeshShape mesh = MeshShape::Box;
  std::string model;  ///< asset path of a glTF model ("models/limousine"); empty for the shape
  Ref<Material> material;
  glm::vec3 size{1.0f};          ///< extent of the shape in the object's local units
  glm::vec3 offset{0.0f};        ///< centre of the shape in the object's local units
  Color color = Color::white();  ///< multiplied with the material's colour

  template <typename S>
  static void describe(S& s) {
    s.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("material", &MeshRenderer::material)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("color", &MeshRenderer::color);
  }

  /// The local-to-world matrix of the unit shape: the object's transform, then offset and size.
  glm::mat4 shape_to_world() const;
};

}  // namespace engine
