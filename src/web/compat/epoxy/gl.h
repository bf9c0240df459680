// In the browser the GL functions come straight from WebGL 2 (OpenGL ES 3.0); there is no loader.
#pragma once
#include <GLES3/gl3.h>

// Desktop OpenGL's name for the window's back buffer; never passed to WebGL, which is never
// desktop OpenGL, but code that asks which one it has still names it.
#ifndef GL_BACK_LEFT
#define GL_BACK_LEFT 0x0402
#endif

// A WebGL 2 context that opened is OpenGL ES 3.0, never less.
inline int epoxy_gl_version() {
  return 30;
}

inline bool epoxy_is_desktop_gl() {
  return false;
}
