/*
 * Turns a .glb or .gltf file into the plain arrays of a GltfModel. The library parses the file,
 * handing pictures to decode_image; then read_nodes walks the scene's tree and read_part makes one
 * part from each primitive of a node's mesh. Vertex and index data is reached through view_of,
 * which checks the range before a byte is read. Faults found on the way raise ModelError, which
 * load rethrows with the file's name in front. The bounding box is measured last, because it needs
 * the finished nodes and parts.
 */
#include "desktop/GltfModel.h"

#include <meshoptimizer.h>
#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::desktop {
namespace {

using tinygltf::Accessor;

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pictures are decoded here rather than by the library, so that the texture cache's vertical
// flip never reaches them and a broken picture fails the model with a reason.
bool decode_image(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                  const unsigned char* bytes, int size, void*) {
  // The flip flag is global state in stb_image, so it is set again before each decode.
  stbi_set_flip_vertically_on_load(0);
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels gives RGBA whatever the picture holds; `channels` only receives the
  // count stored in the file.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (pixels == nullptr) {
    if (error != nullptr)
      *error = std::string("picture cannot be decoded: ") + stbi_failure_reason();
    return false;
  }
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

// The bytes of an accessor's elements, checked to lie inside their buffer.
struct ElementView {
  // Points into the model's buffer and owns nothing, so a view must not outlive the model it came
  // from.
  const unsigned char* data = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
  int component_type = 0;
  int components = 0;
  bool normalized = false;
};

// Follows the accessor to its buffer view and on to the buffer, checking each index before using
// it. The view it returns can be read at every element below `count` without further range checks,
// which component and read_indices rely on.
ElementView view_of(const tinygltf::Model& m, int index, int wanted_components) {
  if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) {
    throw ModelError("accessor " + std::to_string(index) + " does not exist");
  }
  const Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) throw ModelError("sparse accessors are not read");
  if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) {
    throw ModelError("accessor " + std::to_string(index) + " has no buffer view");
  }
  const tinygltf::BufferView& bv = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= m.buffers.size()) {
    throw ModelError("buffer view " + std::to_string(a.bufferView) + " has no buffer");
  }
  const std::vector<unsigned char>& bytes = m.buffers[static_cast<std::size_t>(bv.buffer)].data;
  ElementView v;
  v.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int component_size =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (v.components != wanted_components || component_size <= 0) {
    throw ModelError("accessor " + std::to_string(index) + " has an unexpected type");
  }
  const std::size_t element = static_cast<std::size_t>(v.components * component_size);
  // A byteStride of 0 means that the elements are packed one after another.
  v.stride = bv.byteStride != 0 ? bv.byteStride : element;
  v.count = a.count;
  v.component_type = a.componentType;
  v.normalized = a.normalized;
  const std::size_t begin = bv.byteOffset + a.byteOffset;
  const std::size_t view_end = bv.byteOffset + bv.byteLength;
  // The last element needs its own bytes but no full stride: 3 elements of 12 bytes at stride 32
  // need 32 * 2 + 12 = 76 bytes. An empty accessor needs none, and is handled apart because count
  // - 1 would wrap around.
  const std::size_t needed = v.count == 0 ? 0 : v.stride * (v.count - 1) + element;
  // `begin > view_end` is tested before `view_end - begin` is computed, since the unsigned
  // difference would otherwise wrap to a huge value and let the range pass.
  if (v.stride < element || view_end > bytes.size() || begin > view_end ||
      needed > view_end - begin) {
    throw ModelError("accessor " + std::to_string(index) + " reaches past its buffer");
  }
  v.data = bytes.data() + begin;
  return v;
}

// Reads component c of element i as a float. Neither is checked here: callers keep i below `count`
// and c below `components`.
float component(const ElementView& v, std::size_t i, int c) {
  const unsigned char* p = v.data + v.stride * i;
  switch (v.component_type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f = 0;
      // Copied byte by byte because an element need not be aligned for a float.
      std::memcpy(&f, p + 4 * c, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      // A normalized byte is spread over 0 to 1, so 51 gives 0.2; without the flag it stays 51.
      return static_cast<float>(p[c]) / (v.normalized ? 255.0f : 1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t s = 0;
      std::memcpy(&s, p + 2 * c, 2);
      return static_cast<float>(s) / (v.normalized ? 65535.0f : 1.0f);
    }
    default:
      throw ModelError("a vertex attribute has a component type that is not read");
  }
}

// N is both the size of the vectors and the component count the accessor must have, so asking for
// the wrong N throws in view_of instead of misreading the data.
template <int N>
std::vector<glm::vec<N, float>> read_floats(const tinygltf::Model& m, int index) {
  const ElementView v = view_of(m, index, N);
  std::vector<glm::vec<N, float>> out(v.count);
  for (std::size_t i = 0; i < v.count; ++i) {
    for (int c = 0; c < N; ++c) out[i][c] = component(v, i, c);
  }
  return out;
}

// Widens 8, 16 and 32 bit indices to 32 bits and checks each against vertex_count, so that later
// code can look up vertices by them unchecked.
std::vector<std::uint32_t> read_indices(const tinygltf::Model& m, int index,
                                        std::size_t vertex_count) {
  const ElementView v = view_of(m, index, 1);
  std::vector<std::uint32_t> out(v.count);
  for (std::size_t i = 0; i < v.count; ++i) {
    const unsigned char* p = v.data + v.stride * i;
    std::uint32_t value = 0;
    switch (v.component_type) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        value = p[0];
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t s = 0;
        std::memcpy(&s, p, 2);
        value = s;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        std::memcpy(&value, p, 4);
        break;
      default:
        throw ModelError("indices of a type that is not read");
    }
    if (value >= vertex_count) throw ModelError("an index points past its vertices");
    out[i] = value;
  }
  if (out.size() % 3 != 0) throw ModelError("indices do not make whole triangles");
  return out;
}

glm::vec4 vec4_of(const std::vector<double>& v, glm::vec4 fallback) {
  if (v.size() < 4) return fallback;
  return {v[0], v[1], v[2], v[3]};
}

// Bad references are not fatal here: a material index out of range, such as -1 for none, gives the
// default look, and a texture or image index out of range leaves `image` at -1.
SurfaceLook look_of(const tinygltf::Model& m, int material) {
  SurfaceLook look;
  if (material < 0 || static_cast<std::size_t>(material) >= m.materials.size()) return look;
  const tinygltf::Material& mat = m.materials[static_cast<std::size_t>(material)];
  const auto& pbr = mat.pbrMetallicRoughness;
  look.name = mat.name;
  look.base_color = vec4_of(pbr.baseColorFactor, glm::vec4(1.0f));
  look.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
  look.roughness = static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
  if (mat.emissiveFactor.size() >= 3) {
    look.emission = {mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]};
  }
  look.blend = mat.alphaMode == "BLEND";
  const int texture = pbr.baseColorTexture.index;
  if (texture >= 0 && static_cast<std::size_t>(texture) < m.textures.size()) {
    const int source = m.textures[static_cast<std::size_t>(texture)].source;
    if (source >= 0 && static_cast<std::size_t>(source) < m.images.size()) look.image = source;
  }
  return look;
}

// A node gives either a whole matrix, used as it is, or separate parts combined as translation *
// rotation * scale, so a point is scaled first, then turned, then moved. Parts the node lacks
// count as identity.
glm::mat4 local_matrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    glm::mat4 m;
    // glTF and glm both store matrices column by column, so the 16 values copy straight across.
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  glm::mat4 m{1.0f};
  if (n.translation.size() == 3) {
    m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
  }
  if (n.rotation.size() == 4) {
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence index 3
    // in front.
    m *= glm::mat4_cast(
        glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  }
  if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// Here `node` is the index in the output's node list, not the one in the file. Positions and
// normals are required; texture coordinates and colours are optional, but must match the positions
// in count when present.
ModelPart read_part(const tinygltf::Model& m, const tinygltf::Primitive& p, int node) {
  if (p.mode != TINYGLTF_MODE_TRIANGLES) throw ModelError("only triangle lists are drawn");
  auto attribute = [&](const char* name) {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  if (attribute("POSITION") < 0 || attribute("NORMAL") < 0) {
    throw ModelError("a primitive lacks positions or normals");
  }
  const auto positions = read_floats<3>(m, attribute("POSITION"));
  const auto normals = read_floats<3>(m, attribute("NORMAL"));
  if (normals.size() != positions.size()) throw ModelError("normals and positions differ in count");
  ModelPart part;
  part.node = node;
  part.look = look_of(m, p.material);
  part.vertices.resize(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    part.vertices[i].position = positions[i];
    part.vertices[i].normal = normals[i];
  }
  if (attribute("TEXCOORD_0") >= 0) {
    const auto uvs = read_floats<2>(m, attribute("TEXCOORD_0"));
    if (uvs.size() != positions.size()) throw ModelError("texture coordinates differ in count");
    // glTF counts v from the top of the picture, GL from the bottom.
    for (std::size_t i = 0; i < uvs.size(); ++i) part.vertices[i].uv = {uvs[i].x, 1.0f - uvs[i].y};
  }
  if (attribute("COLOR_0") >= 0) {
    const int index = attribute("COLOR_0");
    const int comps = tinygltf::GetNumComponentsInType(
        static_cast<std::uint32_t>(m.accessors.at(static_cast<std::size_t>(index)).type));
    std::vector<glm::vec4> colors;
    // Colours with three components get full opacity.
    if (comps == 3) {
      for (const glm::vec3& c : read_floats<3>(m, index)) colors.emplace_back(c, 1.0f);
    } else {
      colors = read_floats<4>(m, index);
    }
    if (colors.size() != positions.size())
      throw ModelError("colours and positions differ in count");
    for (std::size_t i = 0; i < colors.size(); ++i) {
      // Clamped first so that the byte cannot overflow, then rounded by adding a half before the
      // fraction is cut: 0.5 becomes 127.5 + 0.5 = 128.
      part.vertices[i].color = glm::u8vec4(glm::clamp(colors[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  if (p.indices >= 0) {
    part.indices = read_indices(m, p.indices, positions.size());
  } else {
    // Without indices every three vertices in turn are a triangle; writing out 0, 1, 2 and so on
    // gives each part an index list all the same.
    if (positions.size() % 3 != 0) throw ModelError("vertices do not make whole triangles");
    part.indices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
      part.indices[i] = static_cast<std::uint32_t>(i);
  }
  // Reorders the triangles in place so that the GPU can reuse more transformed vertices. It relies
  // on the indices being below the vertex count, as ensured above.
  meshopt_optimizeVertexCache(part.indices.data(), part.indices.data(), part.indices.size(),
                              part.vertices.size());
  return part;
}

// Walks the scene depth first and stores each node before its children, so a parent index always
// points to an earlier entry. Nodes that the scene does not reach are left out.
void read_nodes(const tinygltf::Model& m, GltfModel& out) {
  std::vector<bool> seen(m.nodes.size(), false);
  std::function<void(int, int, int)> visit = [&](int index, int parent, int depth) {
    // `seen` stops cycles and also refuses a node listed under two parents; the depth limit bounds
    // the recursion, with roots at depth 0.
    if (index < 0 || static_cast<std::size_t>(index) >= m.nodes.size() ||
        seen[static_cast<std::size_t>(index)] || depth > 64) {
      throw ModelError("the node tree is broken (a bad index, a cycle or too deep)");
    }
    seen[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& n = m.nodes[static_cast<std::size_t>(index)];
    // The node's place in the output, which can differ from its index in the file because nodes
    // are stored in visiting order. Parts and children refer to this number.
    const int self = static_cast<int>(out.nodes.size());
    out.nodes.push_back({n.name, parent, local_matrix(n)});
    if (n.mesh >= 0) {
      if (static_cast<std::size_t>(n.mesh) >= m.meshes.size())
        throw ModelError("a node's mesh does not exist");
      for (const tinygltf::Primitive& p : m.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
        out.parts.push_back(read_part(m, p, self));
      }
    }
    for (int child : n.children) visit(child, self, depth + 1);
  };
  // Without a default scene the first one is used.
  const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (static_cast<std::size_t>(scene) >= m.scenes.size()) throw ModelError("the file has no scene");
  for (int root : m.scenes[static_cast<std::size_t>(scene)].nodes) visit(root, -1, 0);
}

// Climbs from the node to its root, putting each parent's matrix on the left: for a child under
// one root the result is root.local * child.local.
glm::mat4 node_to_model(const GltfModel& model, int node) {
  glm::mat4 m{1.0f};
  for (int n = node; n >= 0; n = model.nodes[static_cast<std::size_t>(n)].parent) {
    m = model.nodes[static_cast<std::size_t>(n)].local * m;
  }
  return m;
}

// Takes every vertex through its node's transform into model space, so parts of different nodes
// share one box. The first point starts the box, which keeps the origin out of it unless a vertex
// lies there; with no vertices min and max stay as they were.
void measure(GltfModel& model) {
  bool first = true;
  for (const ModelPart& part : model.parts) {
    const glm::mat4 m = node_to_model(model, part.node);
    for (const MeshVertex& v : part.vertices) {
      const glm::vec3 p{m * glm::vec4(v.position, 1.0f)};
      model.min = first ? p : glm::min(model.min, p);
      model.max = first ? p : glm::max(model.max, p);
      first = false;
    }
  }
}

}  // namespace

GltfModel GltfModel::load(const std::string& file) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(decode_image, nullptr);
  tinygltf::Model m;
  std::string error, warning;
  // The last four characters choose the loader; a file with another ending is read as the text
  // form.
  const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&m, &error, &warning, file)
                         : loader.LoadASCIIFromFile(&m, &error, &warning, file);
  if (!ok) throw std::runtime_error(file + ": " + (error.empty() ? "cannot be read" : error));
  GltfModel out;
  try {
    read_nodes(m, out);
  } catch (const ModelError& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  // Pictures are kept in the file's order and none is skipped, since SurfaceLook::image holds the
  // file's own index.
  for (const tinygltf::Image& image : m.images) {
    out.images.push_back({image.width, image.height, image.image});
  }
  measure(out);
  return out;
}

// The name must match exactly; among equal names the node visited first by read_nodes wins.
int GltfModel::find_node(const std::string& name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine::desktop
