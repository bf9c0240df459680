/*
 * Drives a small level through the time between leaving a scene and loading the next, and checks
 * what is ended, what stands still and what runs on. MiniLevel supplies the sequences and delayed
 * calls, StepCounter counts fixed steps through the engine's hooks, and the fixture ties both to a
 * Harness. Several tests pass LoadingWait to start_leaving, advance the harness past the wait and
 * then look at the scene's name. The last test builds its own assets folder, because it needs a
 * next scene that fails to load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/time/Time.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// A level in miniature: a celebration that freezes the game after a second, a delayed call that
// does the same, a per-frame step, and a loading wait that leaves for the scene "Other".
class MiniLevel : public Behaviour {
 public:
  int updates = 0;
  int left_after = 0;
  int pings = 0;
  static void describe(Schema<MiniLevel>& s) {
    // start_sequence and invoke look these up by string. LoadingWait is left out because the tests
    // call it and hand over the Sequence itself.
    s.method("Freeze", &MiniLevel::Freeze)
        .method("Ping", &MiniLevel::Ping)
        .sequence("Celebrate", &MiniLevel::Celebrate);
  }
  void Update() override { ++updates; }
  // Waits count scaled time, so at scale 0 a pending loading wait would never come to its end.
  void Freeze() { Time::set_time_scale(0.0f); }
  void Ping() { ++pings; }
  Sequence Celebrate() {
    co_await wait_seconds(1);
    Freeze();
  }
  Sequence LoadingWait(float seconds) {
    co_await wait_seconds(seconds);
    ++left_after;
    SceneManager::load_scene("Other");
  }
};
ENGINE_REGISTER(MiniLevel);

struct StepCounter : FrameHooks {
  int steps = 0;
  void fixed_step() override { ++steps; }
};

class LeavingTheScene : public ::testing::Test {
 protected:
  void SetUp() override { h.engine().add_hooks(&physics); }
  // physics is declared after h and so is destroyed before it; the engine must let go of the
  // pointer first.
  void TearDown() override { h.engine().remove_hooks(&physics); }
  MiniLevel& level() {
    GameObject& o = h.scene().create_object("Level");
    return o.add_component<MiniLevel>();
  }
  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
  StepCounter physics;
};

TEST_F(LeavingTheScene, EndsEverySequenceAndDelayedCallThatCouldHoldTheLoadingWait) {
  MiniLevel& a = level();
  MiniLevel& b = level();
  h.frames(1);
  a.start_sequence("Celebrate");
  b.start_sequence("Celebrate");
  b.invoke("Freeze", 1.5f);
  h.advance(0.5);
  // At this point the celebrations are due in about 0.5 s and the delayed Freeze in about 1 s.
  // Both fall inside the 2 s wait, so either would stop it if it survived.
  a.start_leaving(a.LoadingWait(2.0f));
  h.advance(2.1);
  EXPECT_EQ(h.scene().name(), "Other");
  EXPECT_EQ(Time::time_scale(), 1.0f);
}

TEST_F(LeavingTheScene, TheSceneBeingLeftStandsStillAndStartsNothingNew) {
  MiniLevel& a = level();
  h.frames(2);
  const int updates = a.updates;
  const int steps = physics.steps;
  a.start_leaving(a.LoadingWait(1.0f));
  EXPECT_TRUE(h.engine().scene_left());
  EXPECT_FALSE(a.start_sequence("Celebrate"));
  a.invoke("Freeze", 0.1f);
  EXPECT_FALSE(a.is_invoking("Freeze"));
  // Half of the 1 s wait, so the old scene is still loaded when the counts are compared.
  h.advance(0.5);
  EXPECT_EQ(a.updates, updates);
  EXPECT_EQ(physics.steps, steps);
  EXPECT_EQ(h.engine().sequences().running(), 1u) << "the loading wait runs on";
}

TEST_F(LeavingTheScene, ASecondLeaveRunsBesideTheFirstAndTheFirstToEndLoads) {
  MiniLevel& a = level();
  std::shared_ptr<Object> keep = a.shared_from_this();  // read after its scene has gone
  h.frames(1);
  a.start_leaving(a.LoadingWait(1.0f));
  h.advance(0.5);
  // Due about 0.7 s after leaving. The next advance reaches 0.8 s, before the load at 1 s, and the
  // last one reaches 1.1 s.
  a.invoke_leaving("Ping", 0.2f);
  EXPECT_TRUE(a.is_invoking("Ping"));
  h.advance(0.3);
  EXPECT_EQ(a.pings, 1) << "a delayed call that leaves runs";
  h.advance(0.3);
  EXPECT_EQ(a.left_after, 1);
  EXPECT_EQ(h.scene().name(), "Other");
}

TEST_F(LeavingTheScene, TheNextSceneRunsAsUsual) {
  MiniLevel& a = level();
  h.frames(1);
  a.start_leaving(a.LoadingWait(0.1f));
  h.advance(0.2);
  ASSERT_EQ(h.scene().name(), "Other");
  EXPECT_FALSE(h.engine().scene_left());
  MiniLevel& next = level();
  const int steps = physics.steps;
  h.frames(2);
  EXPECT_GT(next.updates, 0);
  EXPECT_GT(physics.steps, steps);
  EXPECT_TRUE(next.start_sequence("Celebrate"));
}

TEST_F(LeavingTheScene, AnyLoadEndsTheScenesSequencesAndDelayedCallsAtOnce) {
  MiniLevel& a = level();
  h.frames(1);
  a.start_sequence("Celebrate");
  a.invoke("Ping", 0.0f);
  SceneManager::load_scene("Other");
  EXPECT_TRUE(h.engine().scene_left());
  // No frame has run since load_scene, so the request itself must have ended the sequence and the
  // call.
  EXPECT_EQ(h.engine().sequences().running(), 0u);
  EXPECT_FALSE(a.is_invoking("Ping"));
  EXPECT_FALSE(a.start_sequence("Celebrate"));
}

// A scene whose next scene cannot be read stays loaded, and must not stand still for good.
TEST(LeavingForABrokenScene, LetsTheSceneRunOn) {
  const auto root = std::filesystem::temp_directory_path() / "confetti_leave_broken";
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "build.json")
      << R"({"scenes": [{"name": "Broken", "file": "scenes/broken.json"}]})";
  // The JSON breaks off inside the array, so parsing fails. The stream is a temporary, which
  // closes the file before the harness reads it.
  std::ofstream(root / "scenes" / "broken.json") << "{\"objects\": [";
  Harness h{root.string()};
  MiniLevel& a = h.scene().create_object("Level").add_component<MiniLevel>();
  h.frames(1);
  SceneManager::load_scene("Broken");
  h.frames(2);
  EXPECT_FALSE(h.engine().scene_left());
  // Sampled after the failed load, so the next frame has to add an update of its own.
  const int updates = a.updates;
  h.frames(1);
  EXPECT_GT(a.updates, updates);
  EXPECT_TRUE(a.start_sequence("Celebrate"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::test
