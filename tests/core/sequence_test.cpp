/*
 * Checks when sequences and delayed calls resume, under normal, slowed and stopped time, and what
 * stops them for good. Waiter adds to its steps counter at known points, so a test can tell from
 * the count how far a sequence has come. The tests run a set number of frames of 1/60 s, often
 * just short of the due time and then just past it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Probe.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Waits once, then counts the frames until it resumed.
class Waiter : public Behaviour {
 public:
  float wait = 1.0f;
  // Stays at -1 until the wait has ended, which the tests read as "never resumed".
  int resumed_at = -1;
  int steps = 0;
  static void describe(Schema<Waiter>& s) {
    s.field("wait", &Waiter::wait)
        .sequence("WaitOnce", &Waiter::WaitOnce)
        .method("Ping", &Waiter::Ping);
  }
  Sequence WaitOnce() {
    // Counted before the wait, so a test can see that the body runs up to its first co_await
    // inside start_sequence.
    ++steps;
    const auto started = Time::frame_count();
    co_await wait_seconds(wait);
    resumed_at = static_cast<int>(Time::frame_count() - started);
    ++steps;
  }
  Sequence Outer() {
    co_await Inner();
    ++steps;
  }
  Sequence Inner() {
    co_await wait_seconds(0.5f);
    ++steps;
  }
  Sequence Nested(int depth) {
    // The deepest level counts first, and depth n adds n + 1 steps in all: Nested(2) adds 3.
    if (depth > 0) co_await Nested(depth - 1);
    ++steps;
  }
  // Nested(0) adds 1, Nested(2) adds 3 and the line after them 1, which makes 5 without any wait.
  // Inner and the last line bring it to 7 after half a second.
  Sequence Chain() {
    co_await Nested(0);
    co_await Nested(2);
    ++steps;
    co_await Inner();
    ++steps;
  }
  void Ping() { ++steps; }
};
ENGINE_REGISTER(Waiter);

class Sequences : public ::testing::Test {
 protected:
  Waiter& make() {
    GameObject& o = h.scene().create_object("W");
    return o.add_component<Waiter>();
  }
  Harness h{CONFETTI_TEST_DATA_DIR "/assets"};
};

struct ScaleCase {
  float scale;
  float wait;
  int frames_run;     // frames of 1/60 s run after the start
  int expect_resume;  // frames until resumption, -1 for still waiting
};

// Sequences is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class WaitUnderTimeScale : public Sequences, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitUnderTimeScale, ResumesAfterTheScaledTimeHasPassed) {
  const ScaleCase c = GetParam();
  Waiter& w = make();
  w.wait = c.wait;
  Time::set_time_scale(c.scale);
  w.start_sequence("WaitOnce");
  EXPECT_EQ(w.steps, 1) << "the first step runs inside the call that starts it";
  h.frames(c.frames_run);
  EXPECT_EQ(w.resumed_at, c.expect_resume);
}

// At scale 0.2, one second of game time takes 5 s, or 300 frames. At 0.00001, 6000 frames are 100
// s but only 0.001 s of game time, far short of the wait. The last row shows that a wait of zero
// ends after one frame even when time stands still.
INSTANTIATE_TEST_SUITE_P(Scales, WaitUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0f, 200, 60},
                                           ScaleCase{0.2f, 1.0f, 400, 300},  // five times longer
                                           ScaleCase{0.00001f, 1.0f, 6000, -1},
                                           ScaleCase{1e-11f, 0.001f, 6000, -1},
                                           ScaleCase{1.0f, 0.0f, 5, 1},  // zero waits a frame
                                           ScaleCase{1.0f, -3.0f, 5, 1},
                                           ScaleCase{0.0f, 0.0f, 5, 1}));

TEST_F(Sequences, AwaitedSequenceRunsToItsEndInsideTheOuterOne) {
  Waiter& w = make();
  w.start_sequence(w.Outer());
  // 29 frames are about 0.483 s, just short of Inner's 0.5 s; two more make about 0.517 s. Inner
  // and Outer then both count within those frames.
  h.frames(29);
  EXPECT_EQ(w.steps, 0);
  h.frames(2);
  EXPECT_EQ(w.steps, 2);
}

TEST_F(Sequences, AwaitedSequencesThatNeverWaitFinishInTheSameStep) {
  Waiter& w = make();
  w.start_sequence(w.Chain());
  EXPECT_EQ(w.steps, 5) << "1 + 3 nested steps and the outer one, before the wait";
  h.frames(31);
  EXPECT_EQ(w.steps, 7);
  EXPECT_EQ(h.engine().sequences().running(), 0u);
}

TEST_F(Sequences, DeeplyNestedSequencesDoNotGrowTheStack) {
  Waiter& w = make();
  // No frame is run, so all 100001 levels must start and finish inside this call. If each level
  // took its own piece of the native stack, this depth could exhaust it.
  w.start_sequence(w.Nested(100000));
  EXPECT_EQ(w.steps, 100001);
}

TEST_F(Sequences, StoppedByNameNeverResumes) {
  Waiter& w = make();
  w.start_sequence("WaitOnce");
  w.stop_sequence("WaitOnce");
  h.frames(120);
  EXPECT_EQ(w.resumed_at, -1);
}

TEST_F(Sequences, SequenceOfADestroyedObjectNeverResumes) {
  Waiter& w = make();
  w.wait = 0.1f;
  w.start_sequence("WaitOnce");
  // Keeps the component readable after its object is destroyed. The 0.1 s wait would have ended
  // well within the 60 frames.
  std::shared_ptr<Object> keep = w.shared_from_this();
  destroy(w.game_object());
  h.frames(60);
  EXPECT_EQ(w.resumed_at, -1);
  EXPECT_EQ(h.engine().sequences().running(), 0u);
}

TEST_F(Sequences, DelayedCallsFireOnScaledTimeAndCanBeCancelled) {
  Waiter& w = make();
  w.invoke("Ping", 1.0f);
  h.frames(59);
  EXPECT_EQ(w.steps, 0);
  EXPECT_TRUE(w.is_invoking("Ping"));
  h.frames(2);
  EXPECT_EQ(w.steps, 1);
  w.invoke("Ping", 0.5f);
  w.cancel_invoke("Ping");
  h.frames(60);
  EXPECT_EQ(w.steps, 1);
}

TEST_F(Sequences, DelayedCallHeldWhilePaused) {
  Waiter& w = make();
  Time::set_time_scale(0.00001f);
  w.invoke("Ping", 0.5f);
  // Ten seconds pass, but only 0.0001 s of game time, so nearly the whole delay is left when the
  // scale returns to 1.
  h.frames(600);
  EXPECT_EQ(w.steps, 0);
  Time::set_time_scale(1.0f);
  h.frames(31);
  EXPECT_EQ(w.steps, 1);
}

TEST_F(Sequences, UnknownNamesAreLoggedAsErrors) {
  Waiter& w = make();
  w.invoke("NoSuchMethod", 1.0f);
  EXPECT_FALSE(w.start_sequence("NoSuchSequence"));
  EXPECT_TRUE(h.logged("no method 'NoSuchMethod'"));
  EXPECT_TRUE(h.logged("no sequence named 'NoSuchSequence'"));
}

TEST_F(Sequences, NegativeAndNonFiniteTimeScalesAreTakenAsZero) {
  Time::set_time_scale(-1.0f);
  EXPECT_EQ(Time::time_scale(), 0.0f);
  // NaN compares false with everything, so a plain "less than zero" test would let it through.
  Time::set_time_scale(std::nanf(""));
  EXPECT_EQ(Time::time_scale(), 0.0f);
  h.frames(1);
  EXPECT_EQ(Time::delta_time(), 0.0f);
}

}  // namespace
}  // namespace engine::test
