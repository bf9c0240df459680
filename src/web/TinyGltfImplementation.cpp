// Debian's libtinygltf is a shared library for the host; the browser build compiles tinygltf's
// implementation in (stb's comes from StbImplementation.cpp).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
