#pragma once

#include <string>
#include <string_view>

namespace engine::desktop {

/// The lines put before every shader source for the context that compiles it: the GLSL version
/// line of desktop OpenGL 3.3 core or of OpenGL ES 3.0 / WebGL 2, and default precisions, so that
/// one source serves both. `gl_version` is the context's GL_VERSION string.
std::string shader_prefix(std::string_view gl_version);

/// True when GL_VERSION names an OpenGL ES (or WebGL) context.
bool is_gles_version(std::string_view gl_version);

}  // namespace engine::desktop
