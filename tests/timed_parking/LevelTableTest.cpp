/*
 * Checks which layout, car and paint each level number gives, and what happens for numbers with no
 * level. The table holds the expected results, and one parameterised test runs once per row. Paint
 * is written to a material that outlives the scene and the timer is static, so further tests start
 * several levels in a row to see what carries over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/media/Material.h"
#include "timed_parking/GamePlayFixture.h"

namespace timed_parking::test {
namespace {

using engine::Color;

// `car` is both the child index under SportsCars and the number in the material's name. An empty
// `paint` means the level leaves the material as it is.
struct LevelCase {
  int level;
  int car;
  std::optional<Color> paint;
};

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Levels count from 1 and cars from 0. Cars repeat, so the paint of one level can show in another:
// levels 1, 9 and 14 share car 0.
const std::vector<LevelCase> kTable = {
    {1, 0, {}},
    {2, 1, {}},
    {3, 3, {}},
    {4, 2, {}},
    {5, 1, kBlack},
    {6, 5, {}},
    {7, 4, {}},
    {8, 1, Color{1, 1, 1, 1}},
    {9, 0, kBlack},
    {10, 4, Color{1, 235.0f / 255, 4.0f / 255, 1}},
    {11, 2, Color{0, 0, 1, 1}},
    {12, 5, kGrey},
    {13, 3, Color{0, 1, 0, 1}},
    {14, 0, Color{0, 1, 1, 1}},
    {15, 1, kGrey},
    {16, 3, kBlack},
    {17, 4, Color{1, 0, 0, 1}},
};

// Gives the material the levels paint, so a colour set by an earlier level is still there on the
// next call.
std::shared_ptr<engine::Material> paint_of(int car) {
  return engine::Assets::get<engine::Material>("materials/tp_car_" + std::to_string(car));
}

// Returns child indices, judged by each child's own active flag and not by its parents'.
std::vector<int> active_children(engine::GameObject& parent) {
  std::vector<int> out;
  for (int i = 0; i < parent.child_count(); ++i) {
    if (parent.child(i)->active_self()) out.push_back(i);
  }
  return out;
}

class LevelTable : public GamePlayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, ActivatesTheLayoutAndCarAndPaintsOnlyWhereTheTableSays) {
  const LevelCase& c = GetParam();
  // Read before the level starts, because a row without paint must leave exactly this colour.
  const Color before = paint_of(c.car)->color();
  start_level(c.level);
  // Comparing the whole list also proves that no second layout is active; level 5 must give just
  // index 4.
  EXPECT_EQ(active_children(at("Levels")), std::vector<int>{c.level - 1});
  EXPECT_EQ(active_children(at("SportsCars")), std::vector<int>{c.car});
  EXPECT_EQ(paint_of(c.car)->color(), c.paint.value_or(before));
  EXPECT_FLOAT_EQ(LevelHandler::Timer, 60.0f - 1.0f / 60.0f) << "set to 60, then one frame";
  EXPECT_EQ(car().levelcounter, c.level) << "the car copies the level the handler has just read";
  const std::string layout = "Levels/Level" + std::to_string(c.level);
  EXPECT_EQ(field<engine::Object*>(car(), "findTarget"), &at(layout + "/Destination").transform())
      << "the car aims at the destination of the layout the handler activated";
  // The marker floats 4 units above the destination itself.
  const glm::vec3 marker = at("DestinationPoint").transform().position();
  EXPECT_EQ(marker, at(layout + "/Destination").transform().position() + glm::vec3(0, 4, 0));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTable, ::testing::ValuesIn(kTable), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

TEST_F(GamePlayTest, APaintLastsIntoALaterLevelOfTheRun) {
  start_level(14);
  ASSERT_EQ(paint_of(0)->color(), (Color{0, 1, 1, 1}));
  start_level(1);
  EXPECT_TRUE(shown("SportsCars/SportsCar1"));
  EXPECT_EQ(paint_of(0)->color(), (Color{0, 1, 1, 1})) << "level 1 sets no paint";
  start_level(9);
  EXPECT_EQ(paint_of(0)->color(), kBlack);
}

class LevelOutsideTheTable : public GamePlayTest, public ::testing::WithParamInterface<int> {};

// No level has set the static timer in this run, so it counts as expired on the first frame. With
// no car active, car() would throw, so the checks go through the handler and the panels.
TEST_P(LevelOutsideTheTable, InTheFirstLevelOfARunTimesUpAtOnce) {
  start_level(GetParam());
  EXPECT_TRUE(active_children(at("Levels")).empty());
  EXPECT_TRUE(active_children(at("SportsCars")).empty());
  EXPECT_TRUE(shown("Canvas/LevelFailedPanel"));
  EXPECT_EQ(text_of("Canvas/Timer/TimerText"), "Timer's Up");
  EXPECT_EQ(LevelHandler::SelectedLevel, GetParam());
  EXPECT_TRUE(h.logged("no active object tagged DestinationTag"));
  h.advance(1.0);
  EXPECT_TRUE(field<bool>(handler(), "IsTimesUp"));
}

TEST_P(LevelOutsideTheTable, AfterAnotherLevelTheTimerCarriesOn) {
  start_level(3);
  skip_instruction();
  // Ten seconds at normal speed bring the timer below 50, clearly apart from a fresh 60.
  h.advance(10.0);
  const float left = LevelHandler::Timer;
  ASSERT_LT(left, 50.0f);
  start_level(GetParam());
  EXPECT_TRUE(active_children(at("SportsCars")).empty());
  EXPECT_NEAR(LevelHandler::Timer, left - 1.0f / 60.0f, 1e-4f) << "no level sets the timer anew";
  EXPECT_FALSE(shown("Canvas/LevelFailedPanel"));
  // The display rounds to the nearest second: 49.2 shows as 49.
  EXPECT_EQ(text_of("Canvas/Timer/TimerText"), std::to_string(static_cast<int>(left + 0.5f)));
}

// Just below the table, just above it, and a negative number.
INSTANTIATE_TEST_SUITE_P(ZeroAndEighteen, LevelOutsideTheTable, ::testing::Values(0, 18, -5));

}  // namespace
}  // namespace timed_parking::test
