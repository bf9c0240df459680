#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/Main_Menu_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Notice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RollingNumber.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

bool listed(const std::vector<GameObject*>& order, const GameObject& object) {
  return std::find(order.begin(), order.end(), &object) != order.end();
}

// A canvas of its own for a notice.
class NoticeRig {
 protected:
  // A canvas holding an inactive notice with its line of text.
  GameObject& make_notice() {
    GameObject& canvas = h.scene().create_object("Canvas");
    canvas.add_component<RectTransform>();
    canvas.add_component<Canvas>();
    GameObject& object = h.scene().create_object("Notice");
    object.set_parent(&canvas);
    object.add_component<RectTransform>();
    object.add_component<Text>().text = "Well done!";
    notice = &object.add_component<Notice>();
    object.set_active(false);
    return object;
  }
  bool drawn(const GameObject& object) {
    return listed(UiRaycaster::draw_order(h.scene(), true), object);
  }

  Harness h;
  Notice* notice = nullptr;
};

// UI animations run on real time, so that a paused game (0.00001), a frozen end state (0.0001)
// and a completed level (0) show them through to their end.
class AtTimeScale : public ::testing::TestWithParam<float>, protected NoticeRig {};

TEST_P(AtTimeScale, ANoticeArrivesAndOnceHiddenFadesOutOfSight) {
  GameObject& object = make_notice();
  h.engine().time_scale = GetParam();
  object.set_active(true);
  h.frames(1);
  EXPECT_LT(notice->drawn_alpha(), 0.5f);
  EXPECT_LT(notice->drawn_scale(), 1.0f);
  h.advance(notice->fadeIn);
  EXPECT_FLOAT_EQ(notice->drawn_alpha(), 1.0f);
  EXPECT_FLOAT_EQ(notice->drawn_scale(), 1.0f);

  // Hidden is hidden at once for the game and the pointer; only the drawing lingers.
  object.set_active(false);
  h.frames(1);
  EXPECT_FALSE(object.active_in_hierarchy());
  EXPECT_FALSE(listed(UiRaycaster::draw_order(h.scene()), object));
  EXPECT_TRUE(drawn(object));
  h.advance(notice->fadeOut);
  EXPECT_FALSE(drawn(object));
  EXPECT_EQ(notice->drawn_alpha(), 0.0f);
}

TEST_P(AtTimeScale, ACoinCountRollsToTheLastOfTwoQuickChangesAndEndsOnItsText) {
  h.prefs().set_int("TotalCoins", 1000);
  h.load(1);
  h.frames(2);
  const std::string path = "Canvas/TopBar/CoinBox/CoinsText";
  Text& count = *h.at(path).get_component<Text>();
  auto& roll = *h.at(path).get_component<RollingNumber>();
  GameObject& delta = h.at(path + "/Delta");
  // The balance the menu opens with stands; it is not counted up to.
  EXPECT_EQ(count.drawn(), "1000");
  h.engine().time_scale = GetParam();

  auto& menu = *h.find<Main_Menu_Handler>();
  menu.AtmClick();
  h.frames(6);
  EXPECT_EQ(count.text, "51000");
  EXPECT_TRUE(roll.rolling());
  EXPECT_GT(roll.shown(), 1000);
  EXPECT_LT(roll.shown(), 51000);
  EXPECT_TRUE(delta.active_self());
  EXPECT_EQ(delta.get_component<Text>()->text, "+50000");
  EXPECT_GT(roll.drawn_scale(), 1.0f);

  const auto before = roll.shown();
  menu.AtmClick();
  h.frames(1);
  EXPECT_GE(roll.shown(), before);  // carries on from where it was drawn, never back
  EXPECT_EQ(delta.get_component<Text>()->text, "+50000");

  h.advance(2.0);
  EXPECT_FALSE(roll.rolling());
  EXPECT_EQ(count.text, "101000");
  EXPECT_EQ(count.drawn(), "101000");
  EXPECT_FLOAT_EQ(roll.drawn_scale(), 1.0f);
  EXPECT_FALSE(delta.active_self());
  EXPECT_FALSE(drawn(delta));
}

INSTANTIATE_TEST_SUITE_P(Scales, AtTimeScale, ::testing::Values(1.0f, 0.0001f, 0.0f));

// How a notice that is fully up comes back, and whether it arrives afresh or carries on.
struct Return {
  const char* name;
  int frames_hidden;  // -1: stays up and only gets new words
  bool afresh;
};

class NoticeReturn : public ::testing::TestWithParam<Return>, protected NoticeRig {};

TEST_P(NoticeReturn, ArrivesAfreshWhenReplayedAndCarriesOnWhenShownMidFade) {
  GameObject& object = make_notice();
  notice->replayOnChange = true;
  object.set_active(true);
  h.advance(notice->fadeIn);
  ASSERT_FLOAT_EQ(notice->drawn_alpha(), 1.0f);
  if (GetParam().frames_hidden < 0) {
    object.get_component<Text>()->text = "Level 2";
  } else {
    object.set_active(false);
    h.frames(GetParam().frames_hidden);
    object.set_active(true);
  }
  h.frames(1);
  if (GetParam().afresh) {
    EXPECT_LT(notice->drawn_alpha(), 0.5f);
  } else {
    EXPECT_GT(notice->drawn_alpha(), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, NoticeReturn,
                         ::testing::Values(Return{"HiddenAndShownAtOnce", 0, true},
                                           Return{"ShownAgainWhileFading", 3, false},
                                           Return{"NewWordsOnALineThatStaysUp", -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spending counts down and shows the price; the game's own words for an empty purse come back
// exactly once the count is over.
TEST(CoinCount, ASpendCountsDownToTheGamesOwnText) {
  Harness h;
  h.prefs().set_int("TotalCoins", 600000);
  h.load(1);
  h.frames(2);
  const std::string path = "Canvas/GaragePanel/CoinsText";
  h.at("Canvas/GaragePanel").set_active(true);
  h.frames(1);
  h.find<Main_Menu_Handler>()->PurchaseAllCars();
  h.frames(3);
  Text& count = *h.at(path).get_component<Text>();
  EXPECT_EQ(count.text, "0000");
  EXPECT_NE(count.drawn(), "0000");
  EXPECT_EQ(h.at(path + "/Delta").get_component<Text>()->text, "-600000");
  h.advance(1.0);
  EXPECT_EQ(count.drawn(), "0000");
}

// A reward on a panel that opens already holding it counts up from nothing; shown again with
// more (the panel back after a doubling video) it rolls on from what it showed, not from 0.
// Words that are not a number are drawn as they are.
TEST(CoinCount, ARewardCountsUpWhenFirstShownAndOnFromThereAfter) {
  Harness h;
  GameObject& object = h.scene().create_object("Score");
  object.add_component<RectTransform>();
  Text& score = object.add_component<Text>();
  score.text = "4500";
  auto& roll = object.add_component<RollingNumber>();
  roll.countUpOnShow = true;
  GameObject& delta = h.scene().create_object("Delta");
  delta.set_parent(&object);
  delta.add_component<RectTransform>();
  Text& change = delta.add_component<Text>();
  roll.delta = &delta;
  object.set_active(false);
  object.set_active(true);
  h.frames(2);
  EXPECT_LT(roll.shown(), 4500);
  EXPECT_NE(score.drawn(), "4500");
  EXPECT_EQ(change.text, "+4500");
  h.advance(1.0);
  EXPECT_EQ(score.drawn(), "4500");

  object.set_active(false);
  score.text = "9000";
  object.set_active(true);
  h.frames(2);
  EXPECT_GE(roll.shown(), 4500);
  EXPECT_LT(roll.shown(), 9000);
  EXPECT_EQ(change.text, "+4500");
  h.advance(1.0);
  EXPECT_EQ(score.drawn(), "9000");
  score.text = "Locked";
  h.frames(1);
  EXPECT_EQ(score.drawn(), "Locked");
}

}  // namespace
}  // namespace engine::test
