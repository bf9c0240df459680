/*
 * Checks when objects wake, start, update, go inactive and die, and how scene loads, buttons and
 * prefabs act on them. Probe components write entries such as "A:Awake" to a static journal, and
 * journal_of picks out the entries for one callback. A typical test loads a scene, runs a frame so
 * that the starts are over, clears the journal, and then does the one thing whose callbacks it
 * wants to see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Probe.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is static and outlives each Harness, so entries from an earlier test would
  // otherwise come first in this one.
  void SetUp() override { Probe::journal.clear(); }
  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
};

TEST_F(Lifecycle, WakesActiveObjectsInFileOrderAndStartsByExecutionOrder) {
  h.load(0);
  // Awake and OnEnable come as a pair for one object before the next object wakes, and all of it
  // happens inside the load, before any frame. Hidden is inactive and so does not appear.
  EXPECT_THAT(Probe::journal,
              ElementsAre("A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "B:Awake",
                          "B:OnEnable", "Early:Awake", "Early:OnEnable"));
  Probe::journal.clear();
  h.frames(1);
  // Early wakes last but starts first, so execution order outranks file order here; the other
  // three keep their file order.
  EXPECT_THAT(journal_of("Start"), ElementsAre("Early:Start", "A:Start", "A1:Start", "B:Start"));
  EXPECT_THAT(journal_of("Update"),
              ElementsAre("Early:Update", "A:Update", "A1:Update", "B:Update"));
  // Every start of the frame comes before its first update.
  EXPECT_EQ(Probe::journal.front(), "Early:Start");
  // Entries 0 to 3 are the four starts, so index 4 is the first update.
  EXPECT_EQ(Probe::journal[4], "Early:Update");
}

TEST_F(Lifecycle, ActivationWakesOnceAndStartsBeforeTheNextUpdate) {
  h.load(0);
  h.frames(1);
  Probe::journal.clear();
  GameObject& hidden = h.at("Hidden");
  hidden.set_active(true);
  // No frame has run since set_active, so waking happens inside that call, while Start waits for
  // the next frame.
  EXPECT_THAT(Probe::journal, ElementsAre("Hidden:Awake", "Hidden:OnEnable"));
  // Switching off and on again before the first Start must neither wake the object twice nor start
  // it twice.
  hidden.set_active(false);
  hidden.set_active(true);
  h.frames(1);
  EXPECT_EQ(journal_of("Awake").size(), 1u);
  EXPECT_THAT(journal_of("Start"), ElementsAre("Hidden:Start"));
  EXPECT_EQ(journal_of("OnDisable"), std::vector<std::string>{"Hidden:OnDisable"});
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndEndsTheirSequences) {
  h.load(0);
  h.frames(1);
  auto* a1 = h.at("A/A1").get_component<Probe>();
  a1->start_sequence("Ticker");
  h.frames(2);
  Probe::journal.clear();
  h.at("A").set_active(false);
  EXPECT_THAT(Probe::journal, ElementsAre("A:OnDisable", "A1:OnDisable"));
  h.frames(3);
  EXPECT_TRUE(journal_of("Tick").empty());
  EXPECT_EQ(journal_of("Update").size(), 6u);  // B and Early only, three frames
  h.at("A").set_active(true);
  h.frames(2);
  EXPECT_TRUE(journal_of("Tick").empty()) << "a sequence ended by deactivation stays ended";
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameButFindsSkipAtOnce) {
  h.load(0);
  h.frames(1);
  GameObject& b = h.at("B");
  // A Ref does not keep its target alive. It turns false once the object is gone, which is how the
  // test sees the moment of destruction.
  Ref<GameObject> ref(&b);
  Ref<Probe> probe(b.get_component<Probe>());
  destroy(b);
  EXPECT_EQ(h.scene().find_with_tag("Target"), nullptr);
  EXPECT_EQ(h.scene().find("B"), nullptr);
  EXPECT_TRUE(ref) << "the object lives until the frame ends";
  // Cleared after destroy(), so the OnDestroy found below must have been written during the frame.
  Probe::journal.clear();
  h.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_THAT(journal_of("OnDestroy"), ElementsAre("B:OnDestroy"));
  Probe::journal.clear();
  h.frames(1);
  // Early, A and A1 are left to update.
  EXPECT_EQ(journal_of("Update").size(), 3u);
}

TEST_F(Lifecycle, SceneLoadsTakeEffectNextFrameAndTheLastRequestWins) {
  h.load(0);
  h.frames(1);
  SceneManager::load_scene(2);
  SceneManager::load_scene("Other");
  // Both requests are still pending, so the old scene answers until the next frame.
  EXPECT_EQ(h.scene().build_index(), 0);
  Probe::journal.clear();
  h.frames(1);
  EXPECT_EQ(h.scene().name(), "Other");
  // A, A1, B and Early were awake. Hidden holds a Probe too, but it never woke and so reports no
  // OnDestroy.
  EXPECT_EQ(journal_of("OnDestroy").size(), 4u);
  EXPECT_NE(h.scene().find("Lonely"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneRequestsAreLoggedAndIgnored) {
  h.load(0);
  SceneManager::load_scene(42);
  SceneManager::load_scene("Nowhere");
  h.frames(1);
  EXPECT_EQ(h.scene().build_index(), 0);
  EXPECT_TRUE(h.logged("no scene with build index 42"));
  EXPECT_TRUE(h.logged("no scene named 'Nowhere'"));
}

TEST_F(Lifecycle, ButtonRunsItsBindingsInOrderOnlyWhileInteractable) {
  h.load(0);
  h.frames(1);
  GameObject& button = h.at("Canvas/Button");
  h.press(button);
  EXPECT_EQ(h.at("A").get_component<Probe>()->counter, 5);
  EXPECT_TRUE(h.at("Hidden").active_self());
  button.get_component<Button>()->set_interactable(false);
  h.press(button);
  EXPECT_EQ(h.at("A").get_component<Probe>()->counter, 5);
}

TEST_F(Lifecycle, ReleaseAwayFromTheButtonDoesNotClick) {
  h.load(0);
  h.frames(1);
  GameObject& button = h.at("Canvas/Button");
  h.pointers().down(&button);
  h.frames(1);
  // The press began on the button but ends on the label, so the two targets differ and the counter
  // keeps its 0.
  h.pointers().up(&h.at("Canvas/Label"));
  h.frames(1);
  EXPECT_EQ(h.at("A").get_component<Probe>()->counter, 0);
}

TEST_F(Lifecycle, PressOnAnObjectWhoseSceneIsUnloadingIsSafe) {
  h.load(0);
  h.frames(1);
  SceneManager::load_scene("Other");
  h.press(h.at("Canvas/Button"));  // the load frees the button between press and release
  EXPECT_EQ(h.scene().name(), "Other");
}

TEST_F(Lifecycle, ComponentHeldByAStaticOutlivesItsObject) {
  h.load(0);
  h.frames(1);
  std::shared_ptr<Probe> keeper =
      std::static_pointer_cast<Probe>(h.at("B").get_component<Probe>()->shared_from_this());
  SceneManager::load_scene("Other");
  h.frames(1);
  EXPECT_FALSE(keeper->attached());
  keeper->Add(3);  // plain methods keep working
  EXPECT_EQ(keeper->counter, 3);
  EXPECT_EQ(keeper->name(), "B");
  // The memory is still alive, yet a new Ref to it is empty: a Ref asks whether the component is
  // still part of a living object, not whether somebody owns it.
  EXPECT_FALSE(Ref<Probe>(keeper.get()));
  EXPECT_FALSE(keeper->start_sequence("Ticker"));
}

TEST_F(Lifecycle, StaticsReturnToTheirStartOfRunValues) {
  Probe::journal_size = 99;
  Registry::instance().reset_statics();
  EXPECT_EQ(Probe::journal_size, 7);
}

TEST_F(Lifecycle, PrefabInstancesTakeTheirOverrides) {
  h.load("Prefabbed");
  GameObject& first = h.at("First");
  GameObject& second = h.at("Second");
  EXPECT_EQ(first.tag(), "Crate");
  EXPECT_EQ(first.get_component<Probe>()->counter, 1);
  EXPECT_EQ(second.get_component<Probe>()->counter, 9);
  // The override changed the Probe that came with the prefab and did not add a second one.
  EXPECT_EQ(second.get_components<Probe>().size(), 1u);
  EXPECT_FALSE(h.at("Second/Lid").active_self());
  EXPECT_TRUE(h.at("First/Lid").active_self());
  // A prefab's own references point inside its instance; an instance's override replaces them.
  EXPECT_EQ(first.get_component<Probe>()->other.get(), &h.at("First/Lid"));
  // First has three entries where Second ends with one, so an overridden list replaces the
  // prefab's list and is not appended to it.
  EXPECT_EQ(first.get_component<Probe>()->others.size(), 3u);
  EXPECT_FALSE(second.get_component<Probe>()->other);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(second.get_component<Probe>()->others.size(), 1u);
  EXPECT_EQ(second.get_component<Probe>()->others[0].get(), &first);
  EXPECT_FLOAT_EQ(second.transform().position().y, 2.0f);
}

}  // namespace
}  // namespace engine::test
