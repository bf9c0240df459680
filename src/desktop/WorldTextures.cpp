/*
 * Computes three small RGBA images on the CPU and uploads each as a texture whose name the object
 * owns until its destructor. The noise image is built from hashed lattice values that wrap, so it
 * can repeat; the spot and the ring are white with their shape in alpha alone, clamped at the
 * edges and mipmapped. Construction and destruction both call GL, so the context must be current
 * for each.
 */
#include "desktop/WorldTextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::desktop {
namespace {

// The finest green octave has 16 * 8 = 128 cells, exactly one per texel; a smaller side would skip
// lattice points.
constexpr int kNoiseSide = 128;
constexpr int kSpotSide = 64;

// A fixed hash, so that the grass and the clouds look the same on every run.
float lattice(int x, int y, int cells, std::uint32_t seed) {
  // `%` keeps the sign of its left operand, so the second step is needed: with 4 cells, -1 becomes
  // 3, and 4 becomes 0.
  x = (x % cells + cells) % cells;
  y = (y % cells + cells) % cells;
  // Unsigned arithmetic wraps by definition; the same products in `int` could overflow, which is
  // undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smoothly interpolated lattice values, wrapping every `cells` cells so the texture tiles.
float value_noise(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  // The slope is zero at both ends, so neighbouring cells join without a crease.
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  // In the last cell `x0 + 1` equals `cells`, which `lattice` folds back to 0, joining the right
  // edge to the left.
  const float a = lattice(x0, y0, cells, seed), b = lattice(x0 + 1, y0, cells, seed);
  const float c = lattice(x0, y0 + 1, cells, seed), d = lattice(x0 + 1, y0 + 1, cells, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float octaves(float u, float v, int cells, std::uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  // Doubling keeps the cell count whole, so every octave still tiles; the shifted seed stops the
  // octaves repeating one pattern.
  for (int o = 0; o < 4; ++o, cells *= 2, amplitude *= 0.5f) {
    sum += value_noise(u, v, cells, seed + static_cast<std::uint32_t>(o)) * amplitude;
    weight += amplitude;
  }
  // The weights add up to 1.875; dividing by them brings the sum back to 0..1, as the byte
  // conversion requires.
  return sum / weight;
}

// The noise tiles and is read once per sky pixel: plain bilinear, as mipmaps would cost more
// than the clouds near the horizon gain.
GLuint upload(int side, const std::vector<unsigned char>& rgba, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL's default minifying filter expects mipmaps, so without this the repeating texture, which
  // has none, would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  repeat ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Has to follow `glTexImage2D`, since the smaller levels are derived from level 0.
  if (!repeat) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

std::vector<unsigned char> noise_pixels() {
  std::vector<unsigned char> p(static_cast<std::size_t>(kNoiseSide * kNoiseSide * 4), 255);
  for (int y = 0; y < kNoiseSide; ++y) {
    for (int x = 0; x < kNoiseSide; ++x) {
      // `u` and `v` stop at 127/128: a column at 1 would duplicate the one at 0 when the texture
      // repeats.
      const float u = static_cast<float>(x) / kNoiseSide, v = static_cast<float>(y) / kNoiseSide;
      const std::size_t i = static_cast<std::size_t>((y * kNoiseSide + x) * 4);
      p[i] = static_cast<unsigned char>(octaves(u, v, 4, 11) * 255.0f);
      p[i + 1] = static_cast<unsigned char>(octaves(u, v, 16, 23) * 255.0f);
      // One raw lattice value per texel, with no smoothing between neighbours.
      p[i + 2] = static_cast<unsigned char>(lattice(x, y, kNoiseSide, 37) * 255.0f);
    }
  }
  return p;
}

std::vector<unsigned char> spot_pixels() {
  std::vector<unsigned char> p(static_cast<std::size_t>(kSpotSide * kSpotSide * 4), 255);
  const float r = kSpotSide * 0.5f;
  for (int y = 0; y < kSpotSide; ++y) {
    for (int x = 0; x < kSpotSide; ++x) {
      // Distance from the centre in radii, taken at texel centres so the spot is symmetric;
      // corners exceed 1 and clamp to zero alpha.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      p[static_cast<std::size_t>((y * kSpotSide + x) * 4 + 3)] =
          static_cast<unsigned char>(a * a * (3 - 2 * a) * 255.0f);
    }
  }
  return p;
}

// A bright band near the rim with a faint fill inside: the marker ring on the ground.
std::vector<unsigned char> ring_pixels() {
  std::vector<unsigned char> p(static_cast<std::size_t>(kSpotSide * kSpotSide * 4), 255);
  const float r = kSpotSide * 0.5f;
  for (int y = 0; y < kSpotSide; ++y) {
    for (int x = 0; x < kSpotSide; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // Peaks at 0.85 of the radius and reaches zero at 0.73 and 0.97, inside the image's edge.
      const float band = std::clamp(1.0f - std::abs(d - 0.85f) / 0.12f, 0.0f, 1.0f);
      const float fill = d < 0.85f ? 0.18f * d : 0.0f;
      // The larger of the two wins, not their sum: at `d` 0.5 the band is 0 and the fill 0.09,
      // giving alpha 22.
      p[static_cast<std::size_t>((y * kSpotSide + x) * 4 + 3)] =
          static_cast<unsigned char>(std::max(band * band * (3 - 2 * band), fill) * 255.0f);
    }
  }
  return p;
}

}  // namespace

WorldTextures::WorldTextures()
    : noise_(upload(kNoiseSide, noise_pixels(), true)),
      soft_spot_(upload(kSpotSide, spot_pixels(), false)),
      ring_(upload(kSpotSide, ring_pixels(), false)) {}

WorldTextures::~WorldTextures() {
  // Copying is deleted in the class, so each name is released once.
  glDeleteTextures(1, &noise_);
  glDeleteTextures(1, &soft_spot_);
  glDeleteTextures(1, &ring_);
}

}  // namespace engine::desktop
