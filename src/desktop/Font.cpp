/*
 * Turns text into textured quads by packing glyphs into one OpenGL atlas per raster size. Text is
 * decoded from UTF-8, measured or wrapped through advance, then laid out against the atlas, which
 * is built on first use and kept in atlases_. A fixed list of character ranges gives each glyph
 * its slot, and both measuring and drawing map characters through it. Building an atlas, laying
 * out text and destroying the font all need the GL context to be current.
 */
#include "desktop/Font.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine::desktop {
namespace {

// Latin-1, dashes and quotes, the euro, arrows, check marks and crosses, triangles and star.
constexpr std::array<std::pair<char32_t, char32_t>, 8> kRanges{{
    {0x20, 0x7F},
    {0xA0, 0x100},
    {0x2010, 0x2027},
    {0x20AC, 0x20AD},
    {0x2190, 0x2194},
    {0x2713, 0x2718},
    {0x25B2, 0x25C1},
    {0x2605, 0x2606},
}};
constexpr int kMaxAtlasSide = 4096;
// Above the exact sizes, each step is about 15% larger than the one before, so a glyph is never
// shrunk by more than that.
constexpr std::array<int, 16> kRasterSteps{36,  40,  46,  52,  60,  68,  78,  90,
                                           104, 120, 138, 160, 184, 212, 244, 256};

// The ranges are half-open and add up to 95 + 96 + 23 + 1 + 4 + 5 + 15 + 1 = 240 slots.
constexpr int glyph_count() {
  int n = 0;
  for (const auto& [first, end] : kRanges) n += static_cast<int>(end - first);
  return n;
}

// The slot of a character in the glyph tables; characters outside the ranges draw as '?'.
int glyph_index(char32_t c) {
  // base counts the slots of the ranges already passed: U+20AC gets 95 + 96 + 23 = 214. The
  // fallback '?' - 0x20 is slot 31, which holds only while the first range starts at 0x20.
  int base = 0;
  for (const auto& [first, end] : kRanges) {
    if (c >= first && c < end) return base + static_cast<int>(c - first);
    base += static_cast<int>(end - first);
  }
  return '?' - 0x20;
}

// The inverse of glyph_index; both walk kRanges in the same order, and the atlas relies on that.
char32_t codepoint_of(int index) {
  for (const auto& [first, end] : kRanges) {
    const int n = static_cast<int>(end - first);
    if (index < n) return first + static_cast<char32_t>(index);
    index -= n;
  }
  return U'?';
}

// Measuring goes through this so that a character drawn as '?' also takes the width of '?'.
char32_t covered(char32_t c) {
  return codepoint_of(glyph_index(c));
}

// Whole pixels keep the number of distinct sizes small: 12.4 becomes 12, and anything above 256
// becomes 256, the last raster step.
float clamp_size(float pixels) {
  return std::clamp(std::round(pixels), 4.0f, 256.0f);
}

}  // namespace

// info points into data, so data must not be changed or moved while the face is in use. Faces are
// held by unique_ptr, which keeps them in place when faces_ grows.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info, pixels); }
};

// A plain record that does not free its texture; Font's destructor does that for the atlases in
// the map.
struct Font::Atlas {
  int pixels = 0;
  GLuint texture = 0;
  int width = 0, height = 0;
  std::vector<stbtt_packedchar> chars;  // by glyph index
};

std::unique_ptr<Font::Face> Font::read_face(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read font " + file;
    return nullptr;
  }
  auto face = std::make_unique<Font::Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    error = "not a TrueType or OpenType font: " + file;
    return nullptr;
  }
  return face;
}

Font::Font() = default;

std::unique_ptr<Font> Font::load(const std::string& file, std::string& error,
                                 const std::string& fallback) {
  std::unique_ptr<Face> main = read_face(file, error);
  if (!main) return nullptr;
  std::unique_ptr<Font> font(new Font());
  font->faces_.push_back(std::move(main));
  // A fallback that fails to load must not leave a message in error, because the load as a whole
  // still succeeds.
  std::string ignored;
  if (!fallback.empty()) {
    if (auto extra = read_face(fallback, ignored)) font->faces_.push_back(std::move(extra));
  }
  return font;
}

Font::~Font() {
  for (auto& [size, a] : atlases_) glDeleteTextures(1, &a.texture);
}

// For example 30 stays 30, 33 becomes 36 and 50 becomes 52.
int Font::raster_size(float pixels) {
  const int size = static_cast<int>(clamp_size(pixels));
  if (size <= kExactUpTo) return size;
  for (int step : kRasterSteps) {
    if (step >= size) return step;
  }
  return kRasterSteps.back();
}

// Glyph index 0 means the font lacks the character. When no font has it, the main one supplies its
// missing-glyph shape.
std::size_t Font::face_slot(char32_t c) const {
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(c)) != 0) return i;
  }
  return 0;
}

const Font::Face& Font::face_of(char32_t c) const {
  return *faces_[face_slot(c)];
}

float Font::ascent(float pixels) const {
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&faces_.front()->info, &asc, &desc, &gap);
  return asc * faces_.front()->scale(clamp_size(pixels));
}

float Font::line_height(float pixels) const {
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&faces_.front()->info, &asc, &desc, &gap);
  // desc is negative below the baseline, so subtracting it adds the depth: 800, -200 and a gap of
  // 50 make 1050 font units.
  return (asc - desc + gap) * faces_.front()->scale(clamp_size(pixels));
}

// The pen's move after `c`, with kerning towards `next` when both come from the same font.
float Font::advance(char32_t c, char32_t next, float pixels) const {
  c = covered(c);
  const Face& face = face_of(c);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(c), &advance, &bearing);
  float move = advance * face.scale(pixels);
  if (next != 0) {
    next = covered(next);
    // Comparing addresses works because face_of returns the one stored Face. A next of 0 marks the
    // end of the line and skips kerning.
    if (&face_of(next) == &face) {
      move +=
          stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(c), static_cast<int>(next)) *
          face.scale(pixels);
    }
  }
  return move;
}

float Font::width(std::u32string_view text, float pixels) const {
  pixels = clamp_size(pixels);
  float w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    w += advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, pixels);
  }
  return w;
}

std::vector<TextLine> Font::wrap(std::string_view utf8, float pixels, float max_width) const {
  std::vector<TextLine> lines;
  const std::u32string text = decode_utf8(utf8);
  std::size_t start = 0;
  // The <= lets a trailing newline, or an empty text, still yield an empty line. The inner loop
  // does the same for an empty paragraph.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string_view paragraph(text.data() + start, end - start);
    std::u32string line;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
      std::size_t space = paragraph.find(U' ', pos);
      if (space == std::u32string_view::npos) space = paragraph.size();
      const std::u32string_view word = paragraph.substr(pos, space - pos);
      std::u32string candidate =
          line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
      // The candidate is measured whole, so the space and kerning count. When "aa bb" fits but "aa
      // bb cc" does not, the lines are "aa bb" and "cc", and the space at the break is dropped.
      // Testing line.empty() keeps an overlong word from pushing an empty line before it.
      if (max_width > 0 && !line.empty() && width(candidate, pixels) > max_width) {
        lines.push_back({line, width(line, pixels)});
        candidate = std::u32string(word);
      }
      line = std::move(candidate);
      pos = space + 1;
    }
    lines.push_back({line, width(line, pixels)});
    start = end + 1;
  }
  return lines;
}

// Returns the atlas for the raster size of pixels, building it if needed. A build leaves the new
// texture bound to GL_TEXTURE_2D, so a caller that relies on another binding must bind again
// afterwards.
Font::Atlas& Font::atlas(float pixels) {
  const int size = raster_size(pixels);
  if (auto it = atlases_.find(size); it != atlases_.end()) return it->second;
  Atlas a;
  a.pixels = size;
  a.chars.resize(glyph_count());
  // Each character comes from the first font that has it.
  std::vector<std::vector<int>> codepoints(faces_.size());
  for (int i = 0; i < glyph_count(); ++i) {
    const char32_t c = codepoint_of(i);
    codepoints[face_slot(c)].push_back(static_cast<int>(c));
  }
  // Small sizes are rendered at double horizontal resolution, which keeps glyphs even when the pen
  // falls between pixels.
  const unsigned oversample = size < 36 ? 2 : 1;
  std::vector<unsigned char> bitmap;
  // Tries squares of 256, 512 and so on, starting again with an empty bitmap each time; 4096 is
  // the last try.
  for (int side = 256;; side *= 2) {
    a.width = a.height = std::min(side, kMaxAtlasSide);
    bitmap.assign(static_cast<std::size_t>(a.width * a.height), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, bitmap.data(), a.width, a.height, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, oversample, 1);
    bool packed = true;
    for (std::size_t f = 0; f < faces_.size(); ++f) {
      if (codepoints[f].empty()) continue;
      std::vector<stbtt_packedchar> chars(codepoints[f].size());
      stbtt_pack_range r{};
      // STBTT_POINT_SIZE makes stb scale by the em square, the same scale Face::scale uses, so
      // glyphs match their measured advances.
      r.font_size = STBTT_POINT_SIZE(static_cast<float>(size));
      r.array_of_unicode_codepoints = codepoints[f].data();
      r.num_chars = static_cast<int>(codepoints[f].size());
      r.chardata_for_range = chars.data();
      packed = stbtt_PackFontRanges(&pack, faces_[f]->data.data(), 0, &r, 1) && packed;
      for (std::size_t k = 0; k < chars.size(); ++k) {
        // The packer returns glyphs in the order of this font's list; they are put back under the
        // slots that layout looks up.
        a.chars[static_cast<std::size_t>(glyph_index(static_cast<char32_t>(codepoints[f][k])))] =
            chars[k];
      }
    }
    stbtt_PackEnd(&pack);
    if (packed || side >= kMaxAtlasSide) break;
  }
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  // Coverage becomes white with that alpha, so text shares the UI's textured shader. Spelt out
  // in RGBA: WebGL 2 has no texture swizzle to do it from a one-channel texture.
  std::vector<unsigned char> white(bitmap.size() * 4, 255);
  for (std::size_t i = 0; i < bitmap.size(); ++i) white[i * 4 + 3] = bitmap[i];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, a.width, a.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               white.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // References into a std::map survive later insertions, so an Atlas& stays valid when other sizes
  // are added.
  return atlases_.emplace(size, std::move(a)).first->second;
}

unsigned Font::atlas_texture(float pixels) {
  return atlas(pixels).texture;
}

void Font::layout(std::u32string_view text, float pixels, glm::vec2 origin,
                  std::vector<GlyphQuad>& out) {
  pixels = clamp_size(pixels);
  const Atlas& a = atlas(pixels);
  // Glyphs of a shared raster size shrink about the pen's position on the baseline.
  const float shrink = pixels / static_cast<float>(a.pixels);
  float pen = origin.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U' ') {
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      // x and y restart at 0 for each glyph and the pen moves by advance instead, so the drawn
      // line agrees with width().
      stbtt_GetPackedQuad(a.chars.data(), a.width, a.height, glyph_index(c), &x, &y, &q, 0);
      // stb's y grows downwards and the window's upwards, so q.y1 becomes the lower edge and is
      // paired with q.t1.
      out.push_back({{pen + q.x0 * shrink, origin.y - q.y1 * shrink},
                     {pen + q.x1 * shrink, origin.y - q.y0 * shrink},
                     {q.s0, q.t1},
                     {q.s1, q.t0}});
    }
    pen += advance(c, i + 1 < text.size() ? text[i + 1] : 0, pixels);
  }
}

std::u32string Font::decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
    if (extra < 0 || truncated) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits. For C3 A9, C3 & 0x1F is 3, and (3 << 6) | 0x29 is
    // 0xE9, é.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(ok ? c : U'?');
    // After a bad sequence only the lead is skipped, so C3 41 reads as '?' and then 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace engine::desktop
