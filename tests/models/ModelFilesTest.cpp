/*
 * Checks the committed .glb models against one table of expectations. load() parses a file and
 * hands its single root node to walk(), which descends the tree and gathers bounds, triangle count
 * and used material names into a Loaded while it checks the raw vertex and index data. The
 * parameterised test compares that result with the model's row; further tests cover files without
 * a row, ground textures, the limousine's collider and people's limbs. Tests share only the
 * constant tables, so each one loads its models afresh.
 */
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <glm/glm.hpp>
#include <limits>
#include <set>
#include <string>
#include <vector>

// The committed models as the renderer's loader sees them: each one loads, carries the node and
// material names the renderer looks for, fits its object's collider and stays within a
// triangle budget a phone can draw.
namespace models::test {
namespace {

namespace fs = std::filesystem;

const fs::path kModels = fs::path(CONFETTI_ASSETS_DIR) / "models";

// Starts inside out, with lo at the largest float and hi at the lowest, so the first point grown
// sets both corners. A box that never grew has a size of minus infinity on each axis, which fails
// every min_size check instead of passing as a flat model.
struct Box {
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};
  void grow(glm::vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec3 size() const { return hi - lo; }
};

// Besides the triangle budget, the kind selects the placement rules in ModelFile: a Person must
// have its feet at ground level, a Wheel is centred on its axle instead of its footprint, and a
// Backdrop may reach below the ground.
enum class Kind { Hero, Car, Wheel, Decoration, Person, Building, Prop, Backdrop, Ground };

int budget(Kind kind) {
  switch (kind) {
    case Kind::Hero:
      return 12000;
    case Kind::Car:  // a parked car's four wheels included
      return 5500;
    case Kind::Person:
      return 2000;
    case Kind::Building:
    case Kind::Backdrop:
    case Kind::Decoration:
      return 3000;
    case Kind::Wheel:
    case Kind::Prop:
      return 1000;
    case Kind::Ground:
      return 2000;
  }
  // Reached only for a value outside the enumerators. A model must have more than 0 triangles, so
  // a budget of 0 fails it. With no default case above, a compiler can still warn about an
  // enumerator that has no case.
  return 0;
}

// One row of the table. Sizes are inclusive limits per axis, and `materials` is a minimum: a model
// may use further materials, and an empty list demands none.
struct Expect {
  std::string name;
  Kind kind;
  glm::vec3 min_size, max_size;        // extent of the whole model, metres
  std::vector<std::string> materials;  // names the renderer gives meaning to
  bool centred = true;                 // origin under the middle of the footprint
};

// gtest finds this overload through the argument's namespace and prints the model's name for a
// parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const Expect& e, std::ostream* os) {
  *os << e.name;
}

const std::vector<std::string> kCarLooks = {"paint", "glass", "light_head", "light_brake",
                                            "light_indicator"};

const std::vector<std::string> kFacade = {"window"};

const std::vector<Expect>& expectations() {
  // Built on the first call and kept until the process ends, so references into it stay valid.
  // Rows that name kCarLooks or kFacade copy the list.
  static const std::vector<Expect> table = {
      {"limousine",
       Kind::Hero,
       {1.9f, 1.2f, 6.1f},
       {2.0f, 1.3f, 6.2f},
       {"paint", "glass", "chrome", "light_head", "light_brake", "light_indicator"}},
      {"limo_wheel", Kind::Wheel, {0.2f, 0.79f, 0.79f}, {0.3f, 0.81f, 0.81f}, {"tyre", "rim"}},
      {"car_wheel", Kind::Wheel, {0.18f, 0.71f, 0.71f}, {0.26f, 0.73f, 0.73f}, {"tyre", "rim"}},
      {"limo_ribbons",
       Kind::Decoration,
       {1.0f, 0.1f, 4.0f},
       {2.0f, 0.6f, 6.2f},
       {"ribbon", "petal_pink", "petal_white"}},
      // Parked cars stand on their wheels; the sports car's wheels are objects of their own.
      {"car_sedan", Kind::Car, {1.6f, 1.3f, 4.2f}, {1.85f, 1.5f, 4.5f}, kCarLooks},
      {"car_hatch", Kind::Car, {1.6f, 1.35f, 3.7f}, {1.85f, 1.55f, 4.0f}, kCarLooks},
      {"car_suv", Kind::Car, {1.75f, 1.6f, 4.4f}, {2.0f, 1.85f, 4.7f}, kCarLooks},
      {"car_van", Kind::Car, {1.75f, 1.85f, 4.7f}, {2.0f, 2.1f, 5.0f}, kCarLooks},
      {"car_taxi", Kind::Car, {1.6f, 1.45f, 4.2f}, {1.85f, 1.7f, 4.5f}, kCarLooks},
      {"car_sport", Kind::Car, {1.6f, 1.1f, 4.2f}, {1.8f, 1.3f, 4.5f}, kCarLooks},
      {"house_a", Kind::Building, {8, 8, 8}, {9.5f, 9.5f, 9.5f}, kFacade},
      {"house_b", Kind::Building, {10, 5, 9}, {12, 6, 10.5f}, kFacade},
      {"shop", Kind::Building, {8.5f, 6.4f, 9.5f}, {10, 7.5f, 11}, kFacade},
      {"apartment", Kind::Building, {9.5f, 11.5f, 9.5f}, {11, 13.5f, 11}, kFacade},
      // The canopy and the car wash span a road with its pavements.
      {"fuel_station", Kind::Building, {13.5f, 5.8f, 30}, {15, 7, 33}, kFacade, false},
      {"car_wash", Kind::Building, {19, 6, 9.5f}, {21, 7, 10.5f}, {"brush"}},
      {"florist", Kind::Building, {7.5f, 4.4f, 8.5f}, {9, 5.4f, 10}, kFacade},
      {"beauty_parlour", Kind::Building, {8.5f, 4.8f, 8.8f}, {10, 5.8f, 10.2f}, kFacade},
      {"wedding_venue", Kind::Building, {9, 14.5f, 19.5f}, {10.5f, 17, 22}, kFacade},
      {"bus_stop", Kind::Building, {4.4f, 2.8f, 1.4f}, {5.2f, 3.3f, 1.8f}, {"glass"}},
      {"tree_round", Kind::Prop, {3.3f, 5, 2.8f}, {4.2f, 6, 3.6f}, {"bark", "foliage"}},
      {"tree_pine", Kind::Prop, {3, 5.4f, 3}, {3.8f, 6.4f, 3.8f}, {"bark", "foliage"}},
      {"street_lamp", Kind::Prop, {0.25f, 5.5f, 1.5f}, {0.4f, 6.5f, 2}, {"light_head"}, false},
      {"fence", Kind::Prop, {1.9f, 0.9f, 0.04f}, {2.1f, 1.1f, 0.15f}, {}},
      {"bench", Kind::Prop, {1.6f, 0.75f, 0.4f}, {2, 0.95f, 0.6f}, {}},
      {"cone", Kind::Prop, {0.4f, 0.6f, 0.4f}, {0.5f, 0.8f, 0.5f}, {}},
      {"bollard", Kind::Prop, {0.18f, 0.9f, 0.18f}, {0.3f, 1.1f, 0.3f}, {}},
      {"barrier", Kind::Prop, {1.8f, 0.8f, 0.5f}, {2.2f, 1, 0.7f}, {}},
      {"crate", Kind::Prop, {0.75f, 0.75f, 0.75f}, {0.85f, 0.85f, 0.85f}, {}},
      {"kerb", Kind::Prop, {0.99f, 0.14f, 0.28f}, {1.01f, 0.16f, 0.32f}, {"kerb"}},
      {"hills", Kind::Backdrop, {900, 50, 900}, {1000, 90, 1000}, {"hill"}},
      {"town_ground",
       Kind::Ground,
       {349, 0.1f, 349},
       {351, 0.2f, 351},
       {"grass", "road", "asphalt", "zebra", "pavement", "kerb"}},
      {"parking_ground",
       Kind::Ground,
       {190, 0.1f, 215},
       {200, 0.2f, 225},
       {"asphalt", "pavement", "kerb"},
       false},
      {"timed_parking_ground", Kind::Ground, {149, 0, 149}, {151, 0.01f, 151}, {"asphalt"}},
      {"plaza", Kind::Ground, {99, 0.1f, 99}, {101, 0.2f, 101}, {"grass", "pavement", "kerb"}},
      {"person_bride", Kind::Person, {0.4f, 1.7f, 0.2f}, {0.8f, 1.85f, 0.8f}, {"skin", "dress"}},
      {"person_groom", Kind::Person, {0.4f, 1.7f, 0.2f}, {0.8f, 1.85f, 0.8f}, {"skin", "suit"}},
      {"person_registrar", Kind::Person, {0.4f, 1.7f, 0.2f}, {0.8f, 1.85f, 0.8f}, {"skin"}},
      {"person_walker", Kind::Person, {0.4f, 1.7f, 0.2f}, {0.8f, 1.85f, 0.8f}, {"skin", "paint"}},
  };
  return table;
}

// Reads a tightly packed float accessor as vectors of N components.
template <int N>
std::vector<glm::vec<N, float>> floats(const tinygltf::Model& m, int index) {
  // An absent reference is -1 in tinygltf. Converted to an unsigned index it is huge, so at()
  // throws and the test fails instead of reading a stray element.
  const tinygltf::Accessor& a = m.accessors.at(index);
  const tinygltf::BufferView& v = m.bufferViews.at(a.bufferView);
  const tinygltf::Buffer& b = m.buffers.at(v.buffer);
  EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
  // A stride of 0 means tightly packed in glTF, and for N = 3 an explicit 12 says the same.
  // Interleaved data would need a copy per element, not the single memcpy below.
  EXPECT_TRUE(v.byteStride == 0 || v.byteStride == sizeof(float) * N);
  std::vector<glm::vec<N, float>> out(a.count);
  const size_t bytes = a.count * sizeof(float) * N;
  // Checked before the copy, because memcpy has no bounds of its own. For example, 100 positions
  // need 100 * 4 * 3 = 1200 bytes, which must fit both the buffer from the combined offset and the
  // view's own length.
  if (v.byteOffset + a.byteOffset + bytes > b.data.size() || bytes > v.byteLength) {
    ADD_FAILURE() << "accessor " << index << " runs past its buffer";
    return {};
  }
  std::memcpy(out.data(), b.data.data() + v.byteOffset + a.byteOffset, bytes);
  return out;
}

std::vector<uint32_t> indices(const tinygltf::Model& m, int index) {
  const tinygltf::Accessor& a = m.accessors.at(index);
  const tinygltf::BufferView& v = m.bufferViews.at(a.bufferView);
  const unsigned char* base = m.buffers.at(v.buffer).data.data() + v.byteOffset + a.byteOffset;
  std::vector<uint32_t> out(a.count);
  // glTF packs indices tightly, hence the steps of 2 and 4 bytes. Both widths are widened to 32
  // bits so that callers handle one type, and memcpy avoids reading through a pointer that may be
  // misaligned for it.
  for (size_t i = 0; i < a.count; ++i) {
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      uint16_t s;
      std::memcpy(&s, base + 2 * i, 2);
      out[i] = s;
    } else {
      EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
      std::memcpy(&out[i], base + 4 * i, 4);
    }
  }
  return out;
}

// What walk() gathers from one file. `bounds` is in the root's parent space, with node offsets
// applied, and `triangles` counts a mesh again for each node that uses it, as it would be drawn.
struct Loaded {
  tinygltf::Model model;
  Box bounds;
  int triangles = 0;
  std::set<std::string> materials;
};

// Walks the node tree (translations only: the generator places limbs by their joints) and checks
// every primitive's data on the way: indices in range, normals of unit length, bounds as stated.
void walk(Loaded& out, int node_index, glm::vec3 offset) {
  // The result goes through `out` because gtest's ASSERT macros need a function returning void. A
  // failed ASSERT leaves only this call: its node's children are skipped, while the callers carry
  // on with the siblings.
  const tinygltf::Node& node = out.model.nodes.at(node_index);
  // Summing translations gives the right position only while no node turns or scales its children,
  // so any other transform is a failure here rather than a silently wrong bounding box.
  EXPECT_TRUE(node.rotation.empty() && node.scale.empty() && node.matrix.empty()) << node.name;
  if (node.translation.size() == 3)
    offset += glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
  // A node without a mesh has -1 here and merely groups others; its children are still visited
  // below.
  if (node.mesh >= 0) {
    for (const tinygltf::Primitive& p : out.model.meshes.at(node.mesh).primitives) {
      SCOPED_TRACE(node.name);
      ASSERT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
      ASSERT_TRUE(p.attributes.count("POSITION") && p.attributes.count("NORMAL"));
      EXPECT_TRUE(p.attributes.count("COLOR_0")) << "ambient occlusion is baked into COLOR_0";
      const auto pos = floats<3>(out.model, p.attributes.at("POSITION"));
      const auto nrm = floats<3>(out.model, p.attributes.at("NORMAL"));
      ASSERT_EQ(pos.size(), nrm.size());
      const tinygltf::Accessor& pa = out.model.accessors.at(p.attributes.at("POSITION"));
      // The accessor states its minimum and maximum in the mesh's own space, so this box leaves
      // out the node offset that `out.bounds` includes.
      Box own;
      for (size_t i = 0; i < pos.size(); ++i) {
        own.grow(pos[i]);
        out.bounds.grow(pos[i] + offset);
        EXPECT_NEAR(glm::length(nrm[i]), 1.0f, 0.01f) << "vertex " << i;
      }
      // glTF requires these limits for POSITION. The size is asserted first because the loop
      // indexes three components.
      ASSERT_EQ(pa.minValues.size(), 3u);
      for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(static_cast<float>(pa.minValues[c]), own.lo[c]);
        EXPECT_FLOAT_EQ(static_cast<float>(pa.maxValues[c]), own.hi[c]);
      }
      const auto idx = indices(out.model, p.indices);
      ASSERT_EQ(idx.size() % 3, 0u);
      // Checking the largest index covers them all: with 24 vertices the valid indices are 0 to
      // 23, so 24 already fails.
      EXPECT_LT(*std::max_element(idx.begin(), idx.end()), pos.size());
      out.triangles += static_cast<int>(idx.size() / 3);
      // Only materials that a primitive uses are collected, so one that is merely listed in the
      // file does not satisfy a row. A primitive without a material has -1 and makes at() throw.
      out.materials.insert(out.model.materials.at(p.material).name);
    }
  }
  // `offset` was passed by value and now includes this node's translation, so every child starts
  // from the same sum. A child at y = 0.5 under a node at y = 1 puts its vertices 1.5 up.
  for (int child : node.children) walk(out, child, offset);
}

// Loader warnings count as failures too. If parsing fails or the scene has another shape, the
// model is returned unwalked, with no triangles and an empty box, and the failure is already
// recorded.
Loaded load(const std::string& name) {
  Loaded out;
  tinygltf::TinyGLTF loader;
  std::string err, warn;
  const fs::path path = kModels / (name + ".glb");
  EXPECT_TRUE(loader.LoadBinaryFromFile(&out.model, &err, &warn, path.string())) << err;
  EXPECT_EQ(warn, "");
  if (out.model.scenes.size() != 1 || out.model.scenes[0].nodes.size() != 1) {
    ADD_FAILURE() << name << ": one scene with one root node";
    return out;
  }
  walk(out, out.model.scenes[0].nodes[0], glm::vec3(0.0f));
  return out;
}

// Looks at the root's direct children only, not deeper, and returns null when no name matches. The
// pointer refers into `m`, which must outlive it, and the model must have the single scene load()
// asks for.
const tinygltf::Node* child(const Loaded& m, const std::string& name) {
  const tinygltf::Node& root = m.model.nodes.at(m.model.scenes[0].nodes[0]);
  for (int c : root.children)
    if (m.model.nodes.at(c).name == name) return &m.model.nodes.at(c);
  return nullptr;
}

class ModelFile : public ::testing::TestWithParam<Expect> {};

TEST_P(ModelFile, LoadsWithItsNamesWithinSizeAndBudget) {
  const Expect& e = GetParam();
  const Loaded m = load(e.name);
  // A file that could not be parsed leaves no nodes; stopping here keeps the lines below from
  // indexing a scene that does not exist.
  ASSERT_FALSE(m.model.nodes.empty());
  EXPECT_EQ(m.model.nodes.at(m.model.scenes[0].nodes[0]).name, e.name);
  EXPECT_LE(m.triangles, budget(e.kind));
  EXPECT_GT(m.triangles, 0);
  const glm::vec3 size = m.bounds.size();
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(size[c], e.min_size[c]) << "axis " << c;
    EXPECT_LE(size[c], e.max_size[c]) << "axis " << c;
  }
  for (const std::string& material : e.materials)
    EXPECT_TRUE(m.materials.count(material)) << "material " << material;
  // glTF materials default to OPAQUE, where alpha is ignored, so glass has to ask for blending
  // explicitly to be seen through.
  for (const tinygltf::Material& material : m.model.materials)
    if (material.name == "glass") {
      EXPECT_EQ(material.alphaMode, "BLEND");
    }
  // Everything but wheels and the backdrop stands on the ground at its footprint's centre.
  if (e.kind == Kind::Person) {
    // Tighter than the check below, which sets only a lower limit: a person may neither sink nor
    // float by more than 1 cm, while other kinds may begin above the ground.
    EXPECT_NEAR(m.bounds.lo.y, 0.0f, 0.01f) << "feet at y = 0";
  }
  if (e.kind != Kind::Wheel && e.kind != Kind::Backdrop) {
    EXPECT_GE(m.bounds.lo.y, -0.01f);
  }
  if (e.centred && e.kind != Kind::Wheel) {
    // The sum lo + hi is twice the centre's distance from the origin, so the centre may be off by
    // an eighth of the size. A model 10 m wide may have a sum of 2.5, which is a centre 1.25 m to
    // one side.
    EXPECT_NEAR(m.bounds.lo.x + m.bounds.hi.x, 0.0f, 0.25f * size.x);
    EXPECT_NEAR(m.bounds.lo.z + m.bounds.hi.z, 0.0f, 0.25f * size.z);
  }
  if (e.kind == Kind::Wheel) {  // centred on its axle, which runs along x
    // Again twice the centre's offset, so the axle may be off by 2.5 mm at most; more would show
    // as a wobble when the wheel turns.
    EXPECT_NEAR(m.bounds.lo.y + m.bounds.hi.y, 0.0f, 0.005f);
    EXPECT_NEAR(m.bounds.lo.z + m.bounds.hi.z, 0.0f, 0.005f);
    EXPECT_LT(size.x, size.y);
  }
}

// gtest accepts only letters, digits and underscores in these names and requires them to be
// unique, so the same holds for the names in the table.
std::string case_name(const ::testing::TestParamInfo<Expect>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Committed, ModelFile, ::testing::ValuesIn(expectations()), case_name);

// Covers the opposite direction to ModelFile: a row without a file fails in load(), and a file
// without a row fails here. "kerb.glb" is looked up by its stem, "kerb"; other extensions are
// skipped.
TEST(ModelFiles, EveryCommittedModelIsExpected) {
  std::set<std::string> known;
  for (const Expect& e : expectations()) known.insert(e.name);
  for (const auto& entry : fs::directory_iterator(kModels))
    if (entry.path().extension() == ".glb") {
      EXPECT_TRUE(known.count(entry.path().stem().string())) << entry.path();
    }
}

// The ground's pictures travel inside its file and repeat, so a road hundreds of metres long is
// one picture tiled along it rather than one picture stretched over it.
TEST(ModelFiles, GroundTexturesAreEmbeddedAndRepeat) {
  for (const char* name : {"town_ground", "parking_ground", "timed_parking_ground", "plaza"}) {
    const Loaded m = load(name);
    int textured = 0;
    for (const tinygltf::Material& material : m.model.materials) {
      const int index = material.pbrMetallicRoughness.baseColorTexture.index;
      // A negative index means the material has no base colour picture and is a plain colour,
      // which is allowed.
      if (index < 0) continue;
      ++textured;
      const tinygltf::Texture& texture = m.model.textures.at(index);
      const tinygltf::Image& image = m.model.images.at(texture.source);
      // An image held inside the .glb refers to a buffer view; one kept as a separate file has a
      // URI and leaves this at -1.
      EXPECT_GE(image.bufferView, 0) << name << " " << material.name;
      EXPECT_EQ(image.mimeType, "image/png");
      const tinygltf::Sampler& sampler = m.model.samplers.at(texture.sampler);
      EXPECT_EQ(sampler.wrapS, TINYGLTF_TEXTURE_WRAP_REPEAT);
      EXPECT_EQ(sampler.wrapT, TINYGLTF_TEXTURE_WRAP_REPEAT);
    }
    // Without this, a ground that had lost all its pictures would pass, since the loop would have
    // checked nothing.
    EXPECT_GT(textured, 0) << name;
  }
}

// The limousine's drawn body stays inside the box the physics uses for it (the car's collider:
// centre (0, 0.85, 0), size 2.0 x 1.3 x 6.2), so nothing drawn pokes through a wall it touches.
TEST(ModelFiles, LimousineFitsItsCollider) {
  const Loaded m = load("limousine");
  // The collider's centre plus and minus half its size: y runs from 0.85 - 0.65 = 0.2 to 0.85 +
  // 0.65 = 1.5, and z reaches 6.2 / 2 = 3.1 either way. The checks allow 2 mm on top.
  const glm::vec3 lo(-1.0f, 0.2f, -3.1f), hi(1.0f, 1.5f, 3.1f);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(m.bounds.lo[c], lo[c] - 0.002f) << "axis " << c;
    EXPECT_LE(m.bounds.hi[c], hi[c] + 0.002f) << "axis " << c;
  }
}

// Arms and legs are child nodes whose origins are the shoulder and hip joints, so the renderer
// can swing them; the character's left is -x (it faces +z).
TEST(ModelFiles, PeopleHaveLimbsHingedAtTheirJoints) {
  // `side` is the sign of x expected for the limb and `height` is the joint's y in metres.
  struct Joint {
    const char* name;
    float side, height;
  };
  const Joint joints[] = {
      {"ArmL", -1, 1.42f}, {"ArmR", 1, 1.42f}, {"LegL", -1, 0.9f}, {"LegR", 1, 0.9f}};
  for (const Expect& e : expectations()) {
    if (e.kind != Kind::Person) continue;
    const Loaded m = load(e.name);
    for (const Joint& j : joints) {
      const tinygltf::Node* limb = child(m, j.name);
      ASSERT_NE(limb, nullptr) << e.name << " " << j.name;
      // A node that leaves out its translation has an empty vector here, so the size must hold
      // before the components are read.
      ASSERT_EQ(limb->translation.size(), 3u);
      // Multiplying by the sign lets one comparison serve both sides: a left arm at x = -0.2 gives
      // 0.2 and passes, while the same arm at x = 0.2 gives -0.2 and fails.
      EXPECT_GT(limb->translation[0] * j.side, 0.05) << e.name << " " << j.name;
      EXPECT_NEAR(limb->translation[1], j.height, 0.08) << e.name << " " << j.name;
      EXPECT_GE(limb->mesh, 0) << e.name << " " << j.name;
    }
  }
}

}  // namespace
}  // namespace models::test
