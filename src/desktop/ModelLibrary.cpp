/*
 * Loads models on first request and keeps their GPU copies until the library is destroyed. get
 * looks in the cache, then reads the file and hands it to upload, which makes the textures before
 * the parts that refer to them. The library owns all of these GL objects, so its destructor needs
 * the context current as well.
 */
#include "desktop/ModelLibrary.h"

#include <epoxy/gl.h>

#include <exception>

#include "platform/core/Asset.h"
#include "platform/log/Log.h"

namespace engine::desktop {
namespace {

unsigned upload_image(const ModelImage& image) {
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  // glTexImage2D reads width * height * 4 bytes whatever the buffer holds, so a mismatched picture
  // is refused and gets texture 0.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) return 0;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

ModelLibrary::~ModelLibrary() {
  for (auto& [path, model] : models_) {
    if (!model) continue;
    for (GpuModelPart& part : model->parts) release_mesh(part.mesh);
    // Parts share these textures, so they are deleted from the model's list and not through the
    // parts.
    for (unsigned texture : model->textures) {
      if (texture != 0) glDeleteTextures(1, &texture);
    }
  }
}

const GpuModel* ModelLibrary::get(const std::string& asset_path) {
  if (auto it = models_.find(asset_path); it != models_.end()) return it->second.get();
  std::unique_ptr<GpuModel> model;
  try {
    model = upload(GltfModel::load(Assets::file_for(asset_path, ".glb")));
  } catch (const std::exception& e) {
    log_warning("model {} is drawn as its plain shape: {}", asset_path, e.what());
  }
  // A failed load is stored as null, so later calls neither read the file nor log again. Returned
  // pointers stay valid as the map grows, because each model has its own allocation.
  return models_.emplace(asset_path, std::move(model)).first->second.get();
}

std::unique_ptr<GpuModel> ModelLibrary::upload(const GltfModel& model) {
  auto out = std::make_unique<GpuModel>();
  out->nodes = model.nodes;
  out->min = model.min;
  out->max = model.max;
  std::vector<unsigned>& textures = out->textures;
  // Refused pictures still take a slot with 0, which keeps look.image lined up with this list.
  for (const ModelImage& image : model.images) textures.push_back(upload_image(image));
  for (const ModelPart& part : model.parts) {
    GpuModelPart gpu;
    gpu.mesh = upload_mesh(part.vertices, part.indices);
    gpu.look = part.look;
    gpu.node = part.node;
    if (part.look.image >= 0 && static_cast<std::size_t>(part.look.image) < textures.size()) {
      gpu.texture = textures[static_cast<std::size_t>(part.look.image)];
    }
    out->triangles += static_cast<int>(part.indices.size() / 3);
    uploaded_bytes_ +=
        part.vertices.size() * sizeof(MeshVertex) + part.indices.size() * sizeof(std::uint32_t);
    out->parts.push_back(std::move(gpu));
  }
  out->arm_l = model.find_node("ArmL");
  out->arm_r = model.find_node("ArmR");
  out->leg_l = model.find_node("LegL");
  out->leg_r = model.find_node("LegR");
  return out;
}

}  // namespace engine::desktop
