/*
 * Feeds made-up frame times to a QualityChooser and checks when it settles on a tier and what it
 * offers for storing. The constructor takes the tier asked for, then the stored one, and with
 * either present no frame time changes the tier. With neither, the chooser starts at High, lets
 * the warm-up pass and reports a tier once, on the last measured frame. The final test sends a
 * tier through in-memory prefs and back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "desktop/QualityChooser.h"
#include "platform/media/QualityTier.h"
#include "platform/prefs/Prefs.h"

namespace engine::desktop {
namespace {

// Keeps the last tier reported, so a nullopt result means that no frame in the run reported one.
std::optional<QualityTier> run_frames(QualityChooser& chooser, double ms, int frames) {
  std::optional<QualityTier> chosen;
  for (int i = 0; i < frames; ++i) {
    if (auto c = chooser.add_frame(ms)) chosen = c;
  }
  return chosen;
}

constexpr int kAll = QualityChooser::kWarmupFrames + QualityChooser::kMeasuredFrames;

TEST(QualityChooser, AnAskedTierWinsAndIsStoredWithoutMeasuring) {
  QualityChooser chooser(QualityTier::Low, QualityTier::High);
  EXPECT_EQ(chooser.tier(), QualityTier::Low);
  EXPECT_EQ(chooser.to_store(), QualityTier::Low);
  EXPECT_EQ(run_frames(chooser, 1.0, kAll * 2), std::nullopt);
  EXPECT_EQ(chooser.tier(), QualityTier::Low);
}

TEST(QualityChooser, AStoredTierIsKeptWhateverTheFramesCost) {
  QualityChooser chooser(std::nullopt, QualityTier::High);
  EXPECT_EQ(chooser.to_store(), std::nullopt);
  EXPECT_EQ(run_frames(chooser, 80.0, kAll * 2), std::nullopt);
  EXPECT_EQ(chooser.tier(), QualityTier::High);
}

struct Measured {
  double warmup_ms, measured_ms;
  QualityTier expected;
};

class QualityMeasured : public ::testing::TestWithParam<Measured> {};

// Slow first frames (shaders compiling, a scene settling) are not held against the high tier.
TEST_P(QualityMeasured, ChoosesFromTheMedianAfterTheWarmup) {
  QualityChooser chooser(std::nullopt, std::nullopt);
  EXPECT_EQ(chooser.tier(), QualityTier::High);
  // The two runs stop one frame short of the decision, so the single add_frame below has to be the
  // one that reports.
  EXPECT_EQ(run_frames(chooser, GetParam().warmup_ms, QualityChooser::kWarmupFrames), std::nullopt);
  EXPECT_EQ(run_frames(chooser, GetParam().measured_ms, QualityChooser::kMeasuredFrames - 1),
            std::nullopt);
  EXPECT_EQ(chooser.add_frame(GetParam().measured_ms), GetParam().expected);
  EXPECT_EQ(chooser.tier(), GetParam().expected);
  EXPECT_EQ(run_frames(chooser, 100.0, kAll), std::nullopt) << "chosen once";
}

// 200 ms of warm-up followed by 9 ms still gives High, so the warm-up is not counted. A median of
// exactly kBudgetMs also stays High: the budget is inclusive.
INSTANTIATE_TEST_SUITE_P(Frames, QualityMeasured,
                         ::testing::Values(Measured{200.0, 9.0, QualityTier::High},
                                           Measured{5.0, 25.0, QualityTier::Low},
                                           Measured{200.0, QualityChooser::kBudgetMs,
                                                    QualityTier::High}));

TEST(QualityTierPref, ReadsOnlyWhatItWrote) {
  auto prefs = Prefs::open_memory();
  EXPECT_EQ(stored_quality_tier(*prefs), std::nullopt);
  store_quality_tier(*prefs, QualityTier::Low);
  EXPECT_EQ(stored_quality_tier(*prefs), QualityTier::Low);
  // An unknown name, and below it a value of another type, read as nothing stored.
  prefs->set_string(kQualityPref, "ultra");
  EXPECT_EQ(stored_quality_tier(*prefs), std::nullopt);
  prefs->set_int(kQualityPref, 1);
  EXPECT_EQ(stored_quality_tier(*prefs), std::nullopt);
}

}  // namespace
}  // namespace engine::desktop
