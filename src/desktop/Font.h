#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::desktop {

/// One glyph to draw: its rectangle in window pixels (y up) and its place in the atlas.
struct GlyphQuad {
  glm::vec2 lo, hi;        ///< lower-left and upper-right corners
  glm::vec2 uv_lo, uv_hi;  ///< atlas coordinates of those corners
};

/// A line of text after wrapping, with its width in pixels.
struct TextLine {
  std::u32string text;  ///< the line's characters
  float width = 0;      ///< its width in pixels
};

/// A TrueType font rasterised on demand at each pixel size the screen needs, so text stays
/// sharp at any window size. Covers Latin-1, common punctuation, arrows and a few symbols.
class Font {
 public:
  /// Reads a .ttf file; nullptr with `error` set when it cannot be used.
  static std::unique_ptr<Font> load(const std::string& file, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Distance from the baseline up to the tallest glyph, at `pixels` size.
  float ascent(float pixels) const;
  /// Distance between baselines of two lines.
  float line_height(float pixels) const;
  /// Width of `text` in pixels.
  float width(std::u32string_view text, float pixels);
  /// Splits `text` at newlines, then wraps words so that no line exceeds `max_width` (a single
  /// word longer than that stays whole). A max_width of 0 or less does not wrap.
  std::vector<TextLine> wrap(std::string_view utf8, float pixels, float max_width);
  /// Appends the quads of a line starting at `origin` (x of the pen, y of the baseline).
  void layout(std::u32string_view text, float pixels, glm::vec2 origin,
              std::vector<GlyphQuad>& out);
  /// The atlas texture holding glyphs of this size, made now if there is none yet (which may
  /// delete the least recently used atlas).
  unsigned atlas_texture(float pixels);
  /// True when glyphs of this size are already rasterised.
  bool has_atlas(float pixels) const;

  /// Decodes UTF-8; bytes that are not valid UTF-8 read as '?'.
  static std::u32string decode_utf8(std::string_view text);

 private:
  struct Atlas;
  Font() = default;
  Atlas& atlas(float pixels);
  int glyph_index(char32_t c) const;
  float kerning(char32_t a, char32_t b, float pixels) const;

  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::list<Atlas> atlases_;  // most recently used first
};

}  // namespace engine::desktop
