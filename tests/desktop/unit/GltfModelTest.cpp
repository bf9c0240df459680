/*
 * Builds a small valid GLB in memory, writes it to a temporary file and checks what
 * GltfModel::load makes of it. One test reads the sound model; the parameterised ones plant a
 * single fault in the JSON or the binary data before writing and expect a runtime_error that names
 * the file. The JSON's offsets, lengths and counts describe the arrays appended in the fixture's
 * constructor, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/GltfModel.h"

namespace engine::desktop {
namespace {

// A small glTF binary built in the test: a root "Body" with one triangle in a "paint" material,
// and a child "ArmL" at a shoulder with one triangle, so that each fault can be planted in it.
struct GlbFixture {
  // Both members stay open to edits until write() is called, which is how a fault is planted.
  nlohmann::json json;
  std::vector<unsigned char> bin;

  // The appended arrays lie end to end: positions at 0 (36 bytes), normals at 36 (36), indices at
  // 72 (8) and colours at 80 (12), 92 in all. The bufferViews below repeat these numbers.
  GlbFixture() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    // Only the first three are read, as the view is 6 bytes long and the accessor counts 3. The
    // fourth keeps the colours at offset 80.
    const std::uint16_t indices[] = {0, 1, 2, 0};  // padded to four bytes
    const unsigned char colours[] = {255, 255, 255, 255, 128, 128, 128, 255, 0, 0, 0, 255};
    append(positions, sizeof positions);
    append(normals, sizeof normals);
    append(indices, sizeof indices);
    append(colours, sizeof colours);
    // Both nodes use mesh 0, so one primitive gives the loaded model two parts, one for each node.
    json = nlohmann::json::parse(R"({
      "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "mesh": 0, "children": [1]},
                {"name": "ArmL", "mesh": 0, "translation": [0.2, 1.4, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 3},
                                  "indices": 2, "material": 0}]}],
      "materials": [{"name": "paint", "pbrMetallicRoughness": {
        "baseColorFactor": [0.8, 0.8, 0.8, 1], "metallicFactor": 0.2, "roughnessFactor": 0.3}}],
      "buffers": [{"byteLength": 92}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 72, "byteLength": 6},
                      {"buffer": 0, "byteOffset": 80, "byteLength": 12}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
         "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
        {"bufferView": 3, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"}]
    })");
  }

  void append(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    bin.insert(bin.end(), p, p + size);
  }

  // Serialises the fixture as it stands, faults included. GLB chunks must be a multiple of four
  // bytes long, so the JSON is padded with spaces and the binary data with zeros, both in copies.
  void write(const std::filesystem::path& file) const {
    std::string text = json.dump();
    while (text.size() % 4 != 0) text += ' ';
    std::vector<unsigned char> body = bin;
    while (body.size() % 4 != 0) body.push_back(0);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67);
    u32(2);
    // The whole file's length: 12 bytes of header, then 8 bytes of chunk header before each padded
    // body. It has to be taken after the padding.
    u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + body.size()));
    u32(static_cast<std::uint32_t>(text.size()));
    u32(0x4E4F534A);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    u32(static_cast<std::uint32_t>(body.size()));
    u32(0x004E4942);
    out.write(reinterpret_cast<const char*>(body.data()),
              static_cast<std::streamsize>(body.size()));
  }
};

// The process id in the file name keeps test processes running side by side off each other's file.
// Removing a file that was not written is no error, so tests that skip load() can share this
// TearDown.
class GltfModelFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(file_); }
  // The file stays on disk after loading, and its name is what the fault tests look for in the
  // message.
  GltfModel load(const GlbFixture& glb) {
    glb.write(file_);
    return GltfModel::load(file_.string());
  }
  std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                ("confetti-model-" + std::to_string(::getpid()) + ".glb");
};

TEST_F(GltfModelFile, ReadsNodesPartsMaterialsAndBakedShade) {
  const GltfModel m = load(GlbFixture{});
  ASSERT_EQ(m.nodes.size(), 2u);
  EXPECT_EQ(m.find_node("ArmL"), 1);
  EXPECT_EQ(m.nodes[1].parent, 0);
  // Column 3 of a glm matrix holds the translation, here ArmL's 1.4 on y.
  EXPECT_FLOAT_EQ(m.nodes[1].local[3].y, 1.4f);
  ASSERT_EQ(m.parts.size(), 2u);
  const ModelPart& body = m.parts[0];
  EXPECT_EQ(body.look.name, "paint");
  EXPECT_FLOAT_EQ(body.look.roughness, 0.3f);
  EXPECT_EQ(body.indices.size(), 3u);
  // The second vertex takes the second group of four colour bytes, 128, 128, 128, 255.
  EXPECT_EQ(body.vertices[1].color.r, 128);
  // The arm's triangle sits 1.4 m up at its shoulder, which the bounds include.
  EXPECT_FLOAT_EQ(m.max.y, 2.4f);
  // The body's triangle starts at x 0, while the arm's starts at 0.2 and so does not set the
  // minimum.
  EXPECT_FLOAT_EQ(m.min.x, 0.0f);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Fault {
  const char* name;
  std::function<void(GlbFixture&)> plant;
};

class GltfModelFault : public GltfModelFile, public ::testing::WithParamInterface<Fault> {};

// Only runtime_error is caught, so an exception of the JSON library's own types that escaped from
// load() would fail the test.
TEST_P(GltfModelFault, IsRefusedWithTheFileNamed) {
  GlbFixture glb;
  GetParam().plant(glb);
  try {
    load(glb);
    FAIL() << "a broken model was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
  }
}

// Most cases break one number: 30 positions need 360 bytes of a 36-byte view, a view of 4000 bytes
// runs past the 92-byte buffer, and accessor 9 is past the four there are. NodeCycle makes Body a
// child of its own child.
INSTANTIATE_TEST_SUITE_P(
    Faults, GltfModelFault,
    ::testing::Values(
        Fault{"IndexPastTheVertices",
              [](GlbFixture& g) {
                const std::uint16_t bad = 7;
                // The indices start at byte 72 and take two bytes each, so byte 74 is the second
                // one. It now asks for vertex 7 of three.
                std::memcpy(g.bin.data() + 74, &bad, 2);
              }},
        Fault{"AccessorPastItsView", [](GlbFixture& g) { g.json["accessors"][0]["count"] = 30; }},
        Fault{"ViewPastTheBuffer",
              [](GlbFixture& g) { g.json["bufferViews"][3]["byteLength"] = 4000; }},
        Fault{"MissingAccessor",
              [](GlbFixture& g) { g.json["meshes"][0]["primitives"][0]["indices"] = 9; }},
        Fault{"NodeCycle", [](GlbFixture& g) { g.json["nodes"][1]["children"] = {0}; }},
        Fault{"NoNormals",
              [](GlbFixture& g) {
                g.json["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
              }},
        Fault{"PositionsAsScalars",
              [](GlbFixture& g) { g.json["accessors"][0]["type"] = "SCALAR"; }},
        Fault{"NotAModel", [](GlbFixture& g) { g.json = nlohmann::json::array(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GltfModelFile, AMissingFileIsAnError) {
  EXPECT_THROW(GltfModel::load("/nonexistent/model.glb"), std::runtime_error);
}

}  // namespace
}  // namespace engine::desktop
