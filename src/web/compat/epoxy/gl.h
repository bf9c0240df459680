// In the browser the GL functions come straight from WebGL 2 (OpenGL ES 3.0); there is no loader.
#pragma once
#include <GLES3/gl3.h>

// A WebGL 2 context that opened is OpenGL ES 3.0, never less.
inline int epoxy_gl_version() {
  return 30;
}
