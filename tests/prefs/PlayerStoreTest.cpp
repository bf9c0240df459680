// The engine's store: each run starts on its own, a program hands it the player's file, and the
// file outlives the last scene.
#include "platform/prefs/PlayerStore.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "platform/core/Registry.h"
#include "support/Harness.h"
#include "support/SceneFolder.h"

namespace engine::test {
namespace {

// Counts in the store each time its scene goes, as the game's managers write when a level ends.
class Saver : public Behaviour {
 public:
  static void describe(Schema<Saver>&) {}
  void OnDestroy() override { prefs().set_int("Leavings", prefs().get_int("Leavings") + 1); }
};
ENGINE_REGISTER(Saver);

TEST(PlayerStore, EachEngineStartsOnAnEmptyStoreThatSaves) {
  {
    Harness first;
    first.prefs().set_int("TotalCoins", 5);
  }
  Harness next;
  EXPECT_TRUE(next.prefs().entries().empty());
  EXPECT_TRUE(next.prefs().saving());
}

// The program ends with a scene loaded: its components' last writes must still reach the file.
TEST(PlayerStore, TheGivenFileKeepsTheWritesOfTheLastScene) {
  ScratchDir dir;
  SceneFolder assets;
  assets.write_scene(R"({"name": "Saver", "components": [{"type": "Saver"}]})");
  {
    Harness h(assets.root().string());
    use_prefs(h.engine(), Prefs::open_file(dir / "prefs.db"));
    h.prefs().set_int("TotalCoins", 5);
    h.load(0);
    h.load(0);
    h.frames(1);
    EXPECT_EQ(prefs().get_int("Leavings"), 1) << "the first scene's write";
  }
  const auto next_run = Prefs::open_file(dir / "prefs.db");
  EXPECT_EQ(next_run->get_int("TotalCoins"), 5);
  EXPECT_EQ(next_run->get_int("Leavings"), 2) << "the last scene's write, as the engine ends";
}

TEST(PlayerStore, HandingOverNoStoreGivesAFreshOneInMemory) {
  Harness h;
  h.prefs().set_int("TotalCoins", 5);
  use_prefs(h.engine(), nullptr);
  EXPECT_EQ(h.prefs().get_int("TotalCoins"), 0);
  h.prefs().set_int("TotalCoins", 7);
  EXPECT_EQ(prefs().get_int("TotalCoins"), 7);
}

}  // namespace
}  // namespace engine::test
