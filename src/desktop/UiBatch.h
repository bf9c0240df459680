#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/Font.h"
#include "platform/core/Color.h"
#include "platform/ui/CanvasViewport.h"
#include "platform/ui/RectTransform.h"

namespace engine::desktop {

class GlProgram;
class TextureCache;

/// Where text sits in its rectangle.
struct TextAlign {
  float horizontal = 0.5f;  ///< 0 left, 0.5 centre, 1 right
  float vertical = 0.5f;    ///< 0 bottom, 0.5 middle, 1 top
};

/// Text as it is drawn in a box: its size in window pixels and its wrapped lines.
struct TextBlock {
  float pixels = 0;             ///< glyph size in window pixels
  std::vector<TextLine> lines;  ///< wrapped to the box's width
  float line_height = 0;        ///< distance between baselines
  /// The widest line and the height of all lines, in window pixels.
  glm::vec2 size() const;
};

/// A vertex of the 2D layer: window pixels (y up), atlas coordinates and colour.
struct UiVertex {
  glm::vec2 position;  ///< window pixels, y up
  glm::vec2 uv;        ///< texture coordinates
  glm::vec4 color;     ///< tint, straight alpha
};

/// Collects the 2D layer's triangles in canvas coordinates and draws them in as few calls as the
/// texture changes allow. Shared by the scene's UI and the ad overlay.
class UiBatch {
 public:
  /// A batch drawing with these textures and this font (needs a current GL context).
  UiBatch(TextureCache& textures, Font& font);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  /// Starts a layer drawn over the whole framebuffer with the canvas placed by `viewport`.
  void begin(const CanvasViewport& viewport);
  /// Draws everything collected since begin().
  void end();

  /// A rectangle in canvas pixels, flat (texture 0) or textured.
  void rect(const Rect& r, const Color& color, unsigned texture = 0, glm::vec2 uv_lo = {0, 0},
            glm::vec2 uv_hi = {1, 1});
  /// Triangles given in canvas pixels (positions) with their texture coordinates.
  void triangles(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                 const Color& color, unsigned texture = 0);
  /// A rectangle's outline `thickness` canvas pixels wide, inside the rectangle.
  void frame(const Rect& r, const Color& color, float thickness);
  /// Text of `size` canvas pixels (never under kMinTextPixels window pixels), wrapped to the
  /// rectangle's width and placed by `align`, with a rim of `outline` unless that is clear.
  void text(const Rect& r, std::string_view utf8, float size, const Color& color,
            TextAlign align = {}, const Color& outline = Color::clear());

  /// The smallest text drawn, in window pixels.
  static constexpr float kMinTextPixels = 14.0f;
  /// How text of `size` canvas pixels is laid out in a box `width` canvas pixels wide on a
  /// canvas drawn at `scale` window pixels per canvas pixel.
  static TextBlock lay_out(const Font& font, std::string_view utf8, float size, float width,
                           float scale);

  /// Maps what is drawn next through `canvas_map` (canvas to canvas: an element's turn and
  /// scale); identity until set again.
  void set_transform(const glm::mat3& canvas_map);

  /// The viewport of the current layer.
  const CanvasViewport& viewport() const { return viewport_; }
  /// The shared textures.
  TextureCache& textures() { return textures_; }

 private:
  void use_texture(unsigned texture);
  void glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 shift, const Color& color);
  void flush();
  glm::vec2 to_window(glm::vec2 canvas) const;
  glm::vec2 window_through_map(glm::vec2 window) const;

  TextureCache& textures_;
  Font& font_;
  std::unique_ptr<GlProgram> program_;
  unsigned vao_ = 0, vbo_ = 0;
  int size_uniform_ = -1;
  CanvasViewport viewport_;
  unsigned texture_ = 0;
  glm::mat3 map_{1.0f};
  bool mapped_ = false;
  std::vector<UiVertex> vertices_;
};

/// Colour as a vector for shaders.
inline glm::vec4 to_vec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
/// Component-wise product of two colours.
inline Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine::desktop
