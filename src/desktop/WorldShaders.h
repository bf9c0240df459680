#pragma once

namespace engine::desktop {

/// The world's shader sources, written once for OpenGL 3.3 core and OpenGL ES 3.0 alike
/// (GlProgram puts the version line and precisions before them).
namespace world_shaders {

/// Meshes lit per pixel by the sun and the sky, with shadows, fog, tone map and sRGB output.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth from the sun, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// The sky: a gradient, the sun and drifting clouds.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace world_shaders
}  // namespace engine::desktop
