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

// Latin-1, dashes and quotes, the euro, arrows, check marks and crosses, play and star.
constexpr std::array<std::pair<char32_t, char32_t>, 8> kRanges{{
    {0x20, 0x7F},
    {0xA0, 0x100},
    {0x2010, 0x2027},
    {0x20AC, 0x20AD},
    {0x2190, 0x2194},
    {0x2713, 0x2718},
    {0x25B6, 0x25B7},
    {0x2605, 0x2606},
}};
constexpr int kMaxAtlases = 8;
constexpr int kMaxAtlasSide = 4096;

constexpr int glyph_count() {
  int n = 0;
  for (const auto& [first, end] : kRanges) n += static_cast<int>(end - first);
  return n;
}

float snap_size(float pixels) {
  return std::clamp(std::round(pixels), 4.0f, 256.0f);
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo font{};
};

struct Font::Atlas {
  float pixels = 0;
  GLuint texture = 0;
  int width = 0, height = 0;
  std::vector<stbtt_packedchar> chars;
};

std::unique_ptr<Font> Font::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read font " + file;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->info_ = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
    error = "not a TrueType font: " + file;
    return nullptr;
  }
  return font;
}

Font::~Font() {
  for (Atlas& a : atlases_) glDeleteTextures(1, &a.texture);
}

float Font::ascent(float pixels) const {
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &asc, &desc, &gap);
  return asc * stbtt_ScaleForMappingEmToPixels(&info_->font, snap_size(pixels));
}

float Font::line_height(float pixels) const {
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &asc, &desc, &gap);
  return (asc - desc + gap) * stbtt_ScaleForMappingEmToPixels(&info_->font, snap_size(pixels));
}

int Font::glyph_index(char32_t c) const {
  int base = 0;
  for (const auto& [first, end] : kRanges) {
    if (c >= first && c < end) return base + static_cast<int>(c - first);
    base += static_cast<int>(end - first);
  }
  return '?' - 0x20;
}

float Font::kerning(char32_t a, char32_t b, float pixels) const {
  return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b)) *
         stbtt_ScaleForMappingEmToPixels(&info_->font, pixels);
}

float Font::width(std::u32string_view text, float pixels) {
  pixels = snap_size(pixels);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, pixels);
  float w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(text[i]), &advance, &bearing);
    w += advance * scale;
    if (i + 1 < text.size()) w += kerning(text[i], text[i + 1], pixels);
  }
  return w;
}

std::vector<TextLine> Font::wrap(std::string_view utf8, float pixels, float max_width) {
  std::vector<TextLine> lines;
  const std::u32string text = decode_utf8(utf8);
  std::size_t start = 0;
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

Font::Atlas& Font::atlas(float pixels) {
  pixels = snap_size(pixels);
  for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
    if (it->pixels == pixels) {
      atlases_.splice(atlases_.begin(), atlases_, it);
      return atlases_.front();
    }
  }
  if (static_cast<int>(atlases_.size()) >= kMaxAtlases) {
    glDeleteTextures(1, &atlases_.back().texture);
    atlases_.pop_back();
  }
  Atlas a;
  a.pixels = pixels;
  a.chars.resize(glyph_count());
  const unsigned oversample = pixels < 36 ? 2 : 1;
  std::vector<unsigned char> bitmap;
  for (int side = 256;; side *= 2) {
    a.width = a.height = std::min(side, kMaxAtlasSide);
    bitmap.assign(static_cast<std::size_t>(a.width * a.height), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, bitmap.data(), a.width, a.height, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, oversample, 1);
    std::vector<stbtt_pack_range> ranges;
    int base = 0;
    for (const auto& [first, end] : kRanges) {
      stbtt_pack_range r{};
      r.font_size = STBTT_POINT_SIZE(pixels);
      r.first_unicode_codepoint_in_range = static_cast<int>(first);
      r.num_chars = static_cast<int>(end - first);
      r.chardata_for_range = a.chars.data() + base;
      base += r.num_chars;
      ranges.push_back(r);
    }
    const int packed = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(),
                                            static_cast<int>(ranges.size()));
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
  atlases_.push_front(std::move(a));
  return atlases_.front();
}

unsigned Font::atlas_texture(float pixels) {
  return atlas(pixels).texture;
}

bool Font::has_atlas(float pixels) const {
  pixels = snap_size(pixels);
  return std::any_of(atlases_.begin(), atlases_.end(),
                     [&](const Atlas& a) { return a.pixels == pixels; });
}

void Font::layout(std::u32string_view text, float pixels, glm::vec2 origin,
                  std::vector<GlyphQuad>& out) {
  Atlas& a = atlas(pixels);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, a.pixels);
  float pen = origin.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U' ') {
      float x = pen, y = 0;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(a.chars.data(), a.width, a.height, glyph_index(c), &x, &y, &q, 0);
      out.push_back({{q.x0, origin.y - q.y1}, {q.x1, origin.y - q.y0}, {q.s0, q.t1}, {q.s1, q.t0}});
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(c), &advance, &bearing);
    pen += advance * scale;
    if (i + 1 < text.size()) pen += kerning(c, text[i + 1], a.pixels);
  }
}

std::u32string Font::decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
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
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(ok ? c : U'?');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace engine::desktop
