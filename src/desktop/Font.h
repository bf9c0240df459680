#pragma once

#include <map>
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

/// A TrueType or OpenType font rasterised at the pixel sizes the screen needs, so text stays
/// sharp at any window size. Covers Latin-1, common punctuation, arrows and a few symbols; a
/// fallback font fills in the characters the main one lacks.
///
/// Small sizes get an atlas of their own; larger ones share a few raster sizes and are scaled
/// down from the next one up, so the number of atlases stays small whatever sizes a screen asks
/// for, and an atlas once made is never thrown away: after the first frame that shows a size,
/// drawing it builds nothing.
class Font {
 public:
  /// Reads a font file and, when `fallback` names one, a second font for the characters the
  /// first lacks; nullptr with `error` set when the main font cannot be used (a fallback that
  /// cannot be read is left out).
  static std::unique_ptr<Font> load(const std::string& file, std::string& error,
                                    const std::string& fallback = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Distance from the baseline up to the tallest glyph, at `pixels` size.
  float ascent(float pixels) const;
  /// Distance between baselines of two lines.
  float line_height(float pixels) const;
  /// Width of `text` in pixels.
  float width(std::u32string_view text, float pixels) const;
  /// Splits `text` at newlines, then wraps words so that no line exceeds `max_width` (a single
  /// word longer than that stays whole). A max_width of 0 or less does not wrap.
  std::vector<TextLine> wrap(std::string_view utf8, float pixels, float max_width) const;
  /// Appends the quads of a line starting at `origin` (x of the pen, y of the baseline).
  void layout(std::u32string_view text, float pixels, glm::vec2 origin,
              std::vector<GlyphQuad>& out);
  /// The atlas texture holding glyphs of this size, made now if there is none yet.
  unsigned atlas_texture(float pixels);
  /// How many atlases have been made so far.
  int atlases_built() const { return static_cast<int>(atlases_.size()); }

  /// The size glyphs of `pixels` are rasterised at: the size itself up to kExactUpTo, above it
  /// the next of a few steps, never smaller than asked for (glyphs are only ever scaled down).
  static int raster_size(float pixels);
  /// Sizes up to this many pixels are rasterised exactly.
  static constexpr int kExactUpTo = 32;

  /// Decodes UTF-8; bytes that are not valid UTF-8 read as '?'.
  static std::u32string decode_utf8(std::string_view text);

 private:
  struct Atlas;
  struct Face;
  Font();
  static std::unique_ptr<Face> read_face(const std::string& file, std::string& error);
  Atlas& atlas(float pixels);
  std::size_t face_slot(char32_t c) const;
  const Face& face_of(char32_t c) const;
  float advance(char32_t c, char32_t next, float pixels) const;

  std::vector<std::unique_ptr<Face>> faces_;  // the main font first
  std::map<int, Atlas> atlases_;              // by raster size
};

}  // namespace engine::desktop
