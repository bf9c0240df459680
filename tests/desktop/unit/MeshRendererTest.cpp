/*
 * Writes a scene holding one object with one mesh component, loads it and checks the fields read,
 * the placement matrix or the error text. A test first fills the scene folder, then builds a
 * harness on the folder's root and loads scene 0. The cases with bad fields ask the folder for its
 * load error instead and need no harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/media/MeshRenderer.h"
#include "support/Harness.h"
#include "support/SceneFolder.h"

namespace engine::desktop {
namespace {

class MeshRendererScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // An output stream does not create missing directories, so without this the material would
    // silently not be written.
    std::filesystem::create_directories(folder_.root() / "materials");
    std::ofstream(folder_.root() / "materials/red.json")
        << R"({"color": [1, 0, 0, 1], "unlit": true})";
  }
  // The argument is pasted unchecked into the components array, so it must be one whole JSON
  // object; bad fields reach the loader as they are. The placement test's numbers depend on the
  // pose fixed here.
  void write_scene(const std::string& renderer) {
    folder_.write_scene(R"({"name": "Car", "position": [10, 0, 0], "rotation": [0, 90, 0],
                            "scale": [2, 2, 2], "components": [)" +
                        renderer + "]}");
  }
  test::SceneFolder folder_;
};

TEST_F(MeshRendererScene, ReadsItsFieldsFromTheScene) {
  write_scene(R"({"type": "MeshRenderer", "mesh": "wheel", "model": "models/limo_wheel",
                  "material": "materials/red",
                  "size": [0.3, 0.8, 0.8], "offset": [1, 0.4, 0], "color": [1, 1, 1, 0.5]})");
  test::Harness h(folder_.root().string());
  h.load(0);
  const auto* mr = h.scene().find("Car")->get_component<MeshRenderer>();
  ASSERT_NE(mr, nullptr);
  EXPECT_EQ(mr->mesh, MeshShape::Wheel);
  EXPECT_EQ(mr->model, "models/limo_wheel") << "read, never opened, without a renderer";
  ASSERT_TRUE(mr->material);
  EXPECT_EQ(mr->material->shading(), Material::Shading::Unlit);
  EXPECT_FLOAT_EQ(mr->color.a, 0.5f);
}

TEST_F(MeshRendererScene, PlacesTheUnitShapeByOffsetSizeAndTransform) {
  write_scene(R"({"type": "MeshRenderer", "mesh": "box", "size": [1, 2, 4], "offset": [0, 1, 2]})");
  test::Harness h(folder_.root().string());
  h.load(0);
  const glm::mat4 m = h.scene().find("Car")->get_component<MeshRenderer>()->shape_to_world();
  // The box's far top corner (0.5, 0.5, 0.5) is (0.5, 2, 4) locally: scaled by 2 and turned a
  // quarter about y, local +z points along world +x.
  const glm::vec3 corner{m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)};
  // Scaling gives (1, 4, 8). The turn sends z to x and x to minus z, giving (8, 4, -1), and the
  // position then adds 10 to x alone.
  EXPECT_NEAR(corner.x, 10 + 8, 1e-4);
  EXPECT_NEAR(corner.y, 4, 1e-4);
  EXPECT_NEAR(corner.z, -1, 1e-4);
}

TEST_F(MeshRendererScene, WithoutFieldsItIsAPlainUnitBox) {
  write_scene(R"({"type": "MeshRenderer"})");
  test::Harness h(folder_.root().string());
  h.load(0);
  const auto* mr = h.scene().find("Car")->get_component<MeshRenderer>();
  EXPECT_EQ(mr->mesh, MeshShape::Box);
  EXPECT_FALSE(mr->material);
  EXPECT_EQ(mr->size, glm::vec3(1));
}

struct BadMesh {
  const char* json;
  // A fragment to be found anywhere in the error, not the whole text.
  const char* message;
};

class MeshRendererBad : public MeshRendererScene, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(MeshRendererBad, StopsTheLoadNamingTheFault) {
  write_scene(GetParam().json);
  const std::string error = folder_.load_error();
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// An unknown name, a wrong type, a short array and a material with no file behind it, since the
// fixture writes only the red one.
INSTANTIATE_TEST_SUITE_P(
    Fields, MeshRendererBad,
    ::testing::Values(BadMesh{R"({"type": "MeshRenderer", "mesh": "cube"})", "unknown mesh 'cube'"},
                      BadMesh{R"({"type": "MeshRenderer", "mesh": 3})", "expected a mesh name"},
                      BadMesh{R"({"type": "MeshRenderer", "size": [1, 2]})", "array of 3"},
                      BadMesh{R"({"type": "MeshRenderer", "material": "materials/none"})",
                              "materials/none"}));

}  // namespace
}  // namespace engine::desktop
