/*
 * Turns rectangles, triangles and text into one list of window-pixel vertices and draws the list
 * whenever the texture changes or the layer ends. Drawing calls belong between begin() and end(),
 * since begin() sets the GL state that flush() relies on and clears the list. Positions pass
 * through the current transform and the viewport as they are added, so a new transform affects
 * later shapes only and needs no flush. Later shapes cover earlier ones because depth testing is
 * off.
 */
#include "desktop/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/Font.h"
#include "desktop/GlProgram.h"
#include "desktop/TextureCache.h"

namespace engine::desktop {
namespace {

// Window pixels become clip coordinates from -1 to 1: in a window 1280 wide, x = 320 gives 320 /
// 1280 * 2 - 1 = -0.5. Y is not flipped, as both spaces have it pointing up.
const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 framebuffer_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = uv;
  v_color = color;
  gl_Position = vec4(position / framebuffer_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D image;
out vec4 out_color;
void main() { out_color = texture(image, v_uv) * v_color; }
)";

}  // namespace

UiBatch::UiBatch(TextureCache& textures, Font& font)
    : textures_(textures), font_(font), program_(std::make_unique<GlProgram>(kVertex, kFragment)) {
  size_uniform_ = program_->uniform("framebuffer_size");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array must be bound before the attributes are described, and the buffer too: each
  // glVertexAttribPointer call records the buffer bound at that moment.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::set_transform(const glm::mat3& canvas_map) {
  map_ = canvas_map;
  mapped_ = canvas_map != glm::mat3(1.0f);
}

glm::vec2 UiBatch::to_window(glm::vec2 canvas) const {
  if (mapped_) canvas = glm::vec2(map_ * glm::vec3(canvas, 1.0f));
  return viewport_.window_from_canvas(canvas);
}

// Glyphs are laid out in window pixels, so they go back to the canvas for the element's map.
glm::vec2 UiBatch::window_through_map(glm::vec2 window) const {
  // With an offset of 100 and a scale of 2, window x = 300 goes back to canvas 100, through the
  // map and out again. Without a map the point is returned untouched, which also keeps its
  // whole-pixel placing free of rounding errors.
  if (!mapped_ || viewport_.scale() <= 0) return window;
  return to_window((window - viewport_.offset()) / viewport_.scale());
}

void UiBatch::begin(const CanvasViewport& viewport) {
  viewport_ = viewport;
  set_transform(glm::mat3(1.0f));
  texture_ = textures_.white();
  vertices_.clear();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque framebuffer stays opaque: a half-clear shape over
  // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  const glm::vec2 size = viewport.window_size();
  glUniform2f(size_uniform_, size.x, size.y);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, so it is set here for the
  // uploads in flush().
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiBatch::end() {
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Id 0 stands for flat colour and becomes the white texture, so flat and textured shapes share one
// shader. The waiting vertices were made for the old texture and must be drawn before texture_
// changes.
void UiBatch::use_texture(unsigned texture) {
  if (texture == 0) texture = textures_.white();
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void UiBatch::flush() {
  if (vertices_.empty()) return;
  // Bound anew for each draw, because loading a picture through the cache in the meantime leaves
  // that picture's texture bound.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
}

void UiBatch::rect(const Rect& r, const Color& color, unsigned texture, glm::vec2 uv_lo,
                   glm::vec2 uv_hi) {
  // Empty or clear rectangles leave before use_texture(), so they cannot cause a needless draw
  // call.
  if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
  use_texture(texture);
  const glm::vec4 c = to_vec4(color);
  const UiVertex a{to_window({r.x, r.y}), uv_lo, c},
      b{to_window({r.x + r.width, r.y}), {uv_hi.x, uv_lo.y}, c},
      d{to_window({r.x + r.width, r.y + r.height}), uv_hi, c},
      e{to_window({r.x, r.y + r.height}), {uv_lo.x, uv_hi.y}, c};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiBatch::triangles(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                        const Color& color, unsigned texture) {
  if (color.a <= 0) return;
  use_texture(texture);
  const glm::vec4 c = to_vec4(color);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Points beyond the end of `uvs` take the corner (0, 0), so flat shapes may pass an empty
    // list.
    vertices_.push_back({to_window(points[i]), i < uvs.size() ? uvs[i] : glm::vec2(0), c});
  }
}

void UiBatch::frame(const Rect& r, const Color& color, float t) {
  rect({r.x, r.y, r.width, t}, color);
  rect({r.x, r.y + r.height - t, r.width, t}, color);
  // The side strips stop short of the top and bottom ones; overlapping corners would be blended
  // twice and show in a translucent colour. A frame 50 high and 5 thick gets sides 40 high.
  rect({r.x, r.y + t, t, r.height - 2 * t}, color);
  rect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

glm::vec2 TextBlock::size() const {
  float widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return {widest, line_height * static_cast<float>(lines.size())};
}

TextBlock UiBatch::lay_out(const Font& font, std::string_view utf8, float size, float width,
                           float scale) {
  TextBlock block;
  // However small the window, text stays big enough to read on a phone.
  block.pixels = std::max(std::round(size * scale), kMinTextPixels);
  // Wrapping uses the size after the minimum is applied, so enlarged text may take more lines.
  // Size 10 at scale 0.5 would be 5 pixels and becomes 14, while a box 200 wide shrinks to 100.
  block.lines = font.wrap(utf8, block.pixels, width * scale);
  block.line_height = font.line_height(block.pixels);
  return block;
}

void UiBatch::text(const Rect& r, std::string_view utf8, float size, const Color& color,
                   TextAlign align, const Color& outline) {
  const float scale = viewport_.scale();
  // Written as !(size > 0) so that a NaN size is refused as well.
  if (utf8.empty() || color.a <= 0 || scale <= 0 || !(size > 0)) return;
  const TextBlock laid = lay_out(font_, utf8, size, r.width, scale);
  const float pixels = laid.pixels;
  const std::vector<TextLine>& lines = laid.lines;
  const float line_height = laid.line_height;
  const float block = laid.size().y;
  // The box is placed without the element's map, which glyphs() applies later. For a box from y =
  // 100 to 200 and a block 40 high, the top edge below comes to 200 when aligned to the top, 170
  // in the middle and 140 at the bottom.
  const glm::vec2 lo = viewport_.window_from_canvas({r.x, r.y});
  const glm::vec2 hi = viewport_.window_from_canvas({r.x + r.width, r.y + r.height});
  // The block's top edge, then one baseline per line below it.
  const float top = hi.y - (hi.y - lo.y - block) * (1.0f - align.vertical);
  const float ascent = font_.ascent(pixels);
  use_texture(font_.atlas_texture(pixels));
  std::vector<GlyphQuad> quads;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float baseline = std::round(top - line_height * static_cast<float>(i) - ascent);
    const float x = std::round(lo.x + (hi.x - lo.x - lines[i].width) * align.horizontal);
    font_.layout(lines[i].text, pixels, {x, baseline}, quads);
  }
  if (outline.a > 0) {
    // Eight shifted copies under the glyphs make a rim that reads on any background.
    const float w = std::max(1.0f, std::round(pixels * 0.07f));
    // The rim is drawn first so that the glyphs cover its inner part. Its width is 3 pixels for
    // 40-pixel text and 1 for 14-pixel text; the 0.7 diagonals keep all eight shifts about equally
    // long.
    for (const glm::vec2 d : {glm::vec2{-1, 0},
                              {1, 0},
                              {0, -1},
                              {0, 1},
                              {-0.7f, -0.7f},
                              {0.7f, -0.7f},
                              {-0.7f, 0.7f},
                              {0.7f, 0.7f}}) {
      glyphs(quads, d * w, outline);
    }
  }
  glyphs(quads, {0, 0}, color);
}

// Adds quads without choosing a texture: the caller must have made the font's atlas current, as
// text() does.
void UiBatch::glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 shift, const Color& color) {
  const glm::vec4 c = to_vec4(color);
  for (const GlyphQuad& q : quads) {
    const glm::vec2 lo = q.lo + shift, hi = q.hi + shift;
    const UiVertex a{window_through_map(lo), q.uv_lo, c},
        b{window_through_map({hi.x, lo.y}), {q.uv_hi.x, q.uv_lo.y}, c},
        d{window_through_map(hi), q.uv_hi, c},
        e{window_through_map({lo.x, hi.y}), {q.uv_lo.x, q.uv_hi.y}, c};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
  }
}

}  // namespace engine::desktop
