/*
 * Checks text measuring, wrapping, raster sizes, the fallback font and UTF-8 decoding on real font
 * files. Expected widths come from the font itself or from a second font, not from fixed numbers,
 * so the tests do not rest on glyph metrics. The tests that measure or wrap need the named system
 * fonts to be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "desktop/Font.h"

namespace engine::desktop {
namespace {

class FontTest : public ::testing::Test {
 protected:
  // The font is loaded here and not in a constructor, because a failed ASSERT in SetUp keeps the
  // test body from running on a null font_.
  void SetUp() override {
    std::string error;
    font_ = Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    ASSERT_TRUE(font_) << error;
  }
  // Wraps at size 20 and returns the texts alone, after checking that the width stored with each
  // line equals a fresh measurement of its text.
  std::vector<std::u32string> lines(std::string_view text, float max_width) {
    std::vector<std::u32string> out;
    for (const TextLine& l : font_->wrap(text, 20, max_width)) {
      EXPECT_FLOAT_EQ(l.width, font_->width(l.text, 20));
      out.push_back(l.text);
    }
    return out;
  }
  std::unique_ptr<Font> font_;
};

TEST_F(FontTest, WrapsWordsToTheWidth) {
  // The limit is 1.6 times the longest word: each word fits, but the whole sentence cannot.
  const float word = font_->width(U"banquet", 20);
  const auto out = lines("Go to the banquet lawn", word * 1.6f);
  for (const std::u32string& l : out) EXPECT_LE(font_->width(l, 20), word * 1.6f);
  EXPECT_GT(out.size(), 1u);
  std::u32string joined;
  for (const auto& l : out) joined += (joined.empty() ? U"" : U" ") + l;
  // Joining with single spaces gives the sentence back, so a break takes the place of one space
  // and loses no word.
  EXPECT_EQ(joined, U"Go to the banquet lawn");
}

TEST_F(FontTest, KeepsNewlinesAndLongWords) {
  EXPECT_EQ(lines("Level\nComplete", 0), (std::vector<std::u32string>{U"Level", U"Complete"}));
  // A word wider than the limit stays whole on its own line, and empty text still gives one empty
  // line.
  EXPECT_EQ(lines("Congratulations", 5), std::vector<std::u32string>{U"Congratulations"});
  EXPECT_EQ(lines("", 100), std::vector<std::u32string>{U""});
}

TEST_F(FontTest, WiderTextMeasuresWider) {
  EXPECT_GT(font_->width(U"WWW", 20), font_->width(U"iii", 20));
  EXPECT_NEAR(font_->width(U"Coins", 40), 2 * font_->width(U"Coins", 20), 1.0);
}

// The atlas cache never throws an atlas away, so the sizes it rasterises must stay few whatever
// sizes the screens ask for, and a glyph is only ever shrunk, by at most a sixth.
TEST(FontRasterSize, FewSizesCoverEverySizeAndOnlyShrink) {
  std::set<int> sizes;
  for (float px = 1; px <= 400; px += 0.25f) {
    const int raster = Font::raster_size(px);
    sizes.insert(raster);
    // The size is rounded, then held to 4..256, so 1 is judged as 4 and 400 as 256.
    const float asked = std::clamp(std::round(px), 4.0f, 256.0f);
    EXPECT_GE(raster, asked) << px;
    // For an asked size of 100 a raster of 116 passes and one of 118 fails.
    EXPECT_LE(raster, asked * 1.17f) << px;
    if (asked <= Font::kExactUpTo) {
      EXPECT_EQ(raster, asked) << px;
    }
  }
  EXPECT_LE(sizes.size(), 48u);
}

TEST(FontFallback, CharactersTheMainFontLacksComeFromTheFallback) {
  std::string error;
  const std::string display = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
  const std::string symbols = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  auto alone = Font::load(display, error);
  auto both = Font::load(display, error, symbols);
  auto fallback = Font::load(symbols, error);
  ASSERT_TRUE(alone && both && fallback) << error;
  // The two symbols must measure as in the fallback and unlike the main font alone, while plain
  // letters keep the main font's widths.
  EXPECT_FLOAT_EQ(both->width(U"\u2605\u25B6", 30), fallback->width(U"\u2605\u25B6", 30));
  EXPECT_NE(alone->width(U"\u2605\u25B6", 30), both->width(U"\u2605\u25B6", 30));
  EXPECT_FLOAT_EQ(both->width(U"Chances", 30), alone->width(U"Chances", 30));
}

TEST(FontUtf8, DecodesAndReplacesWhatIsNotUtf8) {
  // The literal is split because a hex escape takes in all the hex digits that follow, so the 5
  // would join \xAC. The b after \xFF below is split off for the same reason.
  EXPECT_EQ(Font::decode_utf8("Caf\xC3\xA9 \xE2\x82\xAC"
                              "5"),
            U"Caf\u00E9 \u20AC5");
  EXPECT_EQ(Font::decode_utf8("a\xFF"
                              "b"),
            U"a?b");
  // A three-byte sequence cut short gives one question mark for each of its two bytes.
  EXPECT_EQ(Font::decode_utf8("\xE2\x82"), U"??");
  // A lead byte with no continuation byte is replaced alone, and the bracket after it is kept.
  EXPECT_EQ(Font::decode_utf8("\xC3(x"), U"?(x");
}

TEST(FontLoad, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(Font::load("/no/such/font.ttf", error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine::desktop
