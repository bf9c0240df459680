/*
 * Checks the text names of the ad enums and the pixel sizes of banners. Enums that scripts can
 * write are taken from value to name and back again, while enums that are only printed need
 * distinct names. Both helpers rely on "?" being the name of an unknown value, which a separate
 * test confirms. The value lists are written by hand, so a new enumerator is covered only once it
 * is added to its list.
 */
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/RequestLog.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/ads/ShowingAd.h"
#include "platform/ads/VideoAdTypes.h"

namespace ads_test {
namespace {

/// Every enumerator has its own printable name, and where scripts parse names, the name of each
/// enumerator leads back to it in any letter case.
template <typename E, typename Parse>
void expect_names_round_trip(const std::vector<E>& all, Parse parse) {
  std::set<std::string_view> seen;
  for (E value : all) {
    const std::string_view text = name(value);
    // An enumerator that name() does not handle would come back as the placeholder.
    EXPECT_NE(text, "?");
    EXPECT_TRUE(seen.insert(text).second) << "duplicate name " << text;
    EXPECT_EQ(parse(text), value) << text;
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(parse(lower), value) << lower;
  }
  // Text that names no enumerator must give an empty result, not some default value.
  EXPECT_FALSE(parse("Middle"));
  EXPECT_FALSE(parse(""));
}

// For enums without a parser: only the placeholder and duplicates are checked.
template <typename E>
void expect_distinct_names(const std::vector<E>& all) {
  std::set<std::string_view> seen;
  for (E value : all) {
    EXPECT_NE(name(value), "?");
    EXPECT_TRUE(seen.insert(name(value)).second) << "duplicate name " << name(value);
  }
}

// The enum type is written out in each call because it cannot be deduced from a braced list.
TEST(AdNames, ParsedNamesLeadBackToTheirValue) {
  expect_names_round_trip<BannerSize>(
      {BannerSize::Standard, BannerSize::MediumRectangle, BannerSize::Smart},
      banner_size_from_name);
  expect_names_round_trip<AdPosition>(
      {AdPosition::TopCenter, AdPosition::BottomCenter, AdPosition::TopLeft, AdPosition::TopRight,
       AdPosition::BottomLeft, AdPosition::BottomRight},
      ad_position_from_name);
  expect_names_round_trip<ShowOutcome>(
      {ShowOutcome::Completed, ShowOutcome::Skipped, ShowOutcome::Failed}, show_outcome_from_name);
  expect_names_round_trip<RequestKind>(
      {RequestKind::Init, RequestKind::Banner, RequestKind::Interstitial, RequestKind::Rewarded,
       RequestKind::InterstitialShow, RequestKind::RewardedShow, RequestKind::VideoLoad,
       RequestKind::VideoShow},
      request_kind_from_name);
}

TEST(AdNames, LoggedKindsAndStatesHaveDistinctNames) {
  expect_distinct_names<VideoInitError>(
      {VideoInitError::Internal, VideoInitError::InvalidArgument});
  expect_distinct_names<VideoLoadError>({VideoLoadError::NotInitialised,
                                         VideoLoadError::InvalidArgument, VideoLoadError::NoFill,
                                         VideoLoadError::NoConnection, VideoLoadError::Internal});
  expect_distinct_names<VideoShowError>({VideoShowError::NotInitialised, VideoShowError::NotReady,
                                         VideoShowError::AlreadyShowing,
                                         VideoShowError::NoConnection, VideoShowError::Internal});
  expect_distinct_names<VideoCompletionState>({VideoCompletionState::Completed,
                                               VideoCompletionState::Skipped,
                                               VideoCompletionState::Unknown});
  expect_distinct_names<ShowingKind>(
      {ShowingKind::Interstitial, ShowingKind::Rewarded, ShowingKind::Video});
}

// Neither 42 nor -1 belongs to an enumerator, so both must reach the fallback of name().
TEST(AdNames, AValueOutsideTheEnumHasAPlaceholderName) {
  EXPECT_EQ(name(static_cast<VideoCompletionState>(42)), "?");
  EXPECT_EQ(name(static_cast<AdPosition>(-1)), "?");
}

// A banner size on a screen, with the width and height expected for it.
struct DimensionCase {
  BannerSize size;
  int screen_width;
  int screen_height;
  int width;
  int height;
};

// The smart banner takes the full screen width, and its height depends on the screen height: 32 at
// 400, 50 from 401 and still 50 at 720, and 90 at 1280. The 400 and 401 rows pin the first step
// exactly. The 720x1280 row shows that a tall, narrow screen gets the tallest banner.
TEST(BannerDimensions, FixedSizesKeepTheirExtentAndTheSmartBannerFitsTheScreen) {
  const std::vector<DimensionCase> cases = {
      {BannerSize::Standard, 1280, 720, 320, 50},         {BannerSize::Standard, 360, 640, 320, 50},
      {BannerSize::MediumRectangle, 1280, 720, 300, 250}, {BannerSize::Smart, 1280, 360, 1280, 32},
      {BannerSize::Smart, 1280, 400, 1280, 32},           {BannerSize::Smart, 1280, 401, 1280, 50},
      {BannerSize::Smart, 1280, 720, 1280, 50},           {BannerSize::Smart, 720, 1280, 720, 90},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share one test.
    SCOPED_TRACE(::testing::Message()
                 << name(c.size) << " on " << c.screen_width << "x" << c.screen_height);
    const BannerDimensions d = banner_dimensions(c.size, c.screen_width, c.screen_height);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
  }
}

}  // namespace
}  // namespace ads_test
