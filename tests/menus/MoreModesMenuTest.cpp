// The way into the route levels, the timed parking menu and the enemy-clearing levels.
#include <string>

#include "menus/MenuTestSupport.h"
#include "menus/MoreModesMenu.h"

namespace menus_test {
namespace {

// Checks that the buttons of the more-modes panel lead to the right scenes and that bad route
// numbers are refused. Each test first calls open_panel(), which loads the menu and presses its
// way to the panel, then acts and runs one frame for the scene change to take effect. The target
// scenes are empty stubs, so only their name or index is compared.
class MoreModesMenuTest : public StubbedGameTest {
 protected:
  void open_panel() {
    h.load(1);
    h.frames(1);
    h.press(at("Canvas/MainPanel/MoreModesButton"));
    ASSERT_TRUE(active("Canvas/MoreModesPanel"));
  }
  std::string scene_name() { return h.scene().name(); }
};

TEST_F(MoreModesMenuTest, RouteButtonStoresTheLevelAndOpensTheRoutes) {
  open_panel();
  // Route buttons count from 1 and stored levels from 0, so Route8 stores 7.
  h.press(at("Canvas/MoreModesPanel/Route8"));
  h.frames(1);
  EXPECT_EQ(h.prefs().get_int("Level"), 7);
  EXPECT_EQ(scene_name(), "Routes");
}

TEST_F(MoreModesMenuTest, EveryRouteLevelHasItsButton) {
  open_panel();
  for (int level = 0; level < 15; ++level)
    EXPECT_NE(h.scene().find_path("Canvas/MoreModesPanel/Route" + std::to_string(level + 1)),
              nullptr);
}

class RouteRangeTest : public MoreModesMenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(RouteRangeTest, NumbersOutsideTheRoutesAreRefused) {
  open_panel();
  // A value no case passes in, so a refused call that still wrote its argument would show.
  h.prefs().set_int("Level", 3);
  h.find<MoreModesMenu>()->PlayRouteLevel(GetParam());
  h.frames(1);
  EXPECT_EQ(h.prefs().get_int("Level"), 3);
  EXPECT_EQ(scene_index(), 1);
  EXPECT_TRUE(h.logged("there is no route level"));
}

// Valid levels are 0 to 14, so -1 and 15 are the nearest numbers outside.
INSTANTIATE_TEST_SUITE_P(Levels, RouteRangeTest, ::testing::Values(-1, 15, 99));

struct FamilyCase {
  const char* button;
  const char* scene;
};

class FamilyButtonTest : public MoreModesMenuTest,
                         public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyButtonTest, OpensTheFamilyScene) {
  open_panel();
  h.press(at(std::string("Canvas/MoreModesPanel/") + GetParam().button));
  h.frames(1);
  EXPECT_EQ(scene_name(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyButtonTest,
                         ::testing::Values(FamilyCase{"TimedParkingButton", "Garage"},
                                           FamilyCase{"EnemyLevelsButton", "Preloader"}));

}  // namespace
}  // namespace menus_test
