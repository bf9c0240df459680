#include "desktop/ShaderPrefix.h"

namespace engine::desktop {
namespace {

// ES fragment shaders have no default float precision, and shadow samplers none in any stage;
// desktop GLSL accepts the same lines and ignores them.
constexpr std::string_view kPrecisions =
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

bool is_gles_version(std::string_view gl_version) {
  return gl_version.starts_with("OpenGL ES");
}

std::string shader_prefix(std::string_view gl_version) {
  std::string prefix = is_gles_version(gl_version) ? "#version 300 es\n" : "#version 330 core\n";
  prefix += kPrecisions;
  return prefix;
}

}  // namespace engine::desktop
