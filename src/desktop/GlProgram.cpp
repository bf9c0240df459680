/*
 * Builds a shader program from a vertex and a fragment source, with the prefix chosen for the
 * running GL version in front of each. The constructor compiles both stages, links them and throws
 * with the driver's log if a step fails, so an object that exists holds a linked program. A GL
 * context has to be current for these calls, the destructor's included.
 */
#include "desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

#include "desktop/ShaderPrefix.h"

namespace engine::desktop {
namespace {

// The reported length counts the closing zero and is 0 without a log; the buffer then still holds
// one zero char, so the result is an empty string.
std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

std::string current_prefix() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return shader_prefix(version != nullptr ? version : "");
}

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  const std::string prefix = current_prefix();
  // GL joins both strings into one source, prefix first; the null length array says that each ends
  // in a zero.
  const char* sources[] = {prefix.c_str(), source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = info_log(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked here and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = info_log(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("shader program does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

void GlProgram::use() const {
  glUseProgram(program_);
}

int GlProgram::uniform(const char* name) const {
  return glGetUniformLocation(program_, name);
}

}  // namespace engine::desktop
