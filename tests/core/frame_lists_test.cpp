// The Update and LateUpdate lists hold only components that can run; whatever joins or leaves them,
// and whenever, the calls come in execution order, then scene order, as a scan of every component
// would make them.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Shared by all tickers, so its order is the order of calls across objects. It outlives a test,
// which is why SetUp and frame() empty it.
std::vector<std::string> calls;

// Notes its Update and LateUpdate, and runs `act` and `late_act` in them when set.
class Ticker : public Behaviour {
 public:
  static void describe(Schema<Ticker>&) {}
  std::function<void()> act, late_act;
  // The name is noted before act runs, so a ticker that switches itself off in act still shows up
  // for that call.
  void Update() override {
    calls.push_back(name());
    if (act) act();
  }
  void LateUpdate() override {
    calls.push_back(name() + ":late");
    if (late_act) late_act();
  }
};
ENGINE_REGISTER(Ticker);

// Order -5 runs ahead of a plain Ticker and 5 behind it, wherever the objects stand in the scene.
class EarlyTicker : public Ticker {
 public:
  static void describe(Schema<EarlyTicker>& s) { s.inherits<Ticker>().order(-5); }
};
ENGINE_REGISTER(EarlyTicker);

class LateTicker : public Ticker {
 public:
  static void describe(Schema<LateTicker>& s) { s.inherits<Ticker>().order(5); }
};
ENGINE_REGISTER(LateTicker);

class FrameLists : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }

  // Every ticker gets an object of its own, so among equal execution orders the order of creation
  // is the expected order of calls.
  template <typename T = Ticker>
  T& ticker(const std::string& name) {
    return h.scene().create_object(name).add_component<T>();
  }
  // Runs one frame and returns only its Update calls. Tests that care about LateUpdate read
  // `calls` directly, as the ":late" entries are dropped here.
  std::vector<std::string> frame() {
    calls.clear();
    h.frames(1);
    return updates();
  }
  static std::vector<std::string> updates() {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (!c.ends_with(":late")) out.push_back(c);
    }
    return out;
  }

  Harness h;
};

// What a ticker's Update does to another ticker, and which Updates that frame and the next make.
struct Change {
  // `before` prepares the target a whole frame ahead and may be null; `act` runs once, inside the
  // acting ticker's Update.
  const char* what;
  bool acting_first;  // the acting ticker comes before its target in the order
  std::function<void(Ticker&target)> before, act;
  std::vector<std::string> this_frame, next_frame;
};

// GoogleTest finds this by argument lookup and prints the case by its description instead of as
// raw bytes.
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.what;
}

void on(Ticker& t) {
  t.set_enabled(true);
}
void off(Ticker& t) {
  t.set_enabled(false);
}
void show(Ticker& t) {
  t.game_object().set_active(true);
}
void hide(Ticker& t) {
  t.game_object().set_active(false);
}

class ChangeDuringUpdate : public FrameLists, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeDuringUpdate, TakesEffectWhereAScanOfEveryComponentWould) {
  const Change& change = GetParam();
  Ticker& first = ticker("First");
  Ticker& second = ticker("Second");
  // Lets both tickers start first, so the case tests a change to running components and not their
  // first frame.
  h.frames(1);
  Ticker& actor = change.acting_first ? first : second;
  Ticker& target = change.acting_first ? second : first;
  if (change.before) change.before(target);
  h.frames(1);
  bool done = false;
  actor.act = [&] {
    // The actor's Update runs again in the second frame. Without this guard the change would be
    // repeated there, for the destroy cases on a target that is already gone.
    if (done) return;
    done = true;
    change.act(target);
  };
  EXPECT_EQ(frame(), change.this_frame) << change.what;
  EXPECT_EQ(frame(), change.next_frame) << change.what;
}

// What counts is whether the pass has already gone by the target. Enabling a later ticker gets it
// called in the same frame; an earlier one has missed its place and waits for the next. Disabling
// a later one takes effect at once, but destroying it does not: it is still called this frame and
// is gone in the next.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeDuringUpdate,
    ::testing::Values(
        Change{"enable a later one", true, off, on, {"First", "Second"}, {"First", "Second"}},
        Change{"enable an earlier one", false, off, on, {"Second"}, {"First", "Second"}},
        Change{"disable a later one", true, nullptr, off, {"First"}, {"First"}},
        Change{"disable an earlier one", false, nullptr, off, {"First", "Second"}, {"Second"}},
        Change{"activate a later one", true, hide, show, {"First", "Second"}, {"First", "Second"}},
        Change{"activate an earlier one", false, hide, show, {"Second"}, {"First", "Second"}},
        Change{"deactivate a later one", true, nullptr, hide, {"First"}, {"First"}},
        Change{"deactivate an earlier one", false, nullptr, hide, {"First", "Second"}, {"Second"}},
        Change{"destroy an earlier one",
               false,
               nullptr,
               [](Ticker& t) { destroy(t.game_object()); },
               {"First", "Second"},
               {"Second"}},
        Change{"destroy a later component only",
               true,
               nullptr,
               [](Ticker& t) { destroy(t); },
               {"First", "Second"},
               {"First"}},
        Change{"destroy a later one",
               true,
               nullptr,
               [](Ticker& t) { destroy(t.game_object()); },
               {"First", "Second"},
               {"First"}},
        Change{"switch a later one off and on",
               true,
               nullptr,
               [](Ticker& t) {
                 // Leaving and rejoining within one Update must neither lose the target's place
                 // nor add a second entry: it is called exactly once.
                 off(t);
                 on(t);
               },
               {"First", "Second"},
               {"First", "Second"}}),
    [](const auto& info) {
      // Test names can't contain spaces, so the description is turned into something like
      // enable_a_later_one.
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(FrameLists, ManyTogglesKeepExecutionThenSceneOrder) {
  // Three execution orders, created interleaved; everything is switched off and back on in
  // changing groups, more than a few at a time, between and during frames.
  std::vector<Ticker*> all;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "T" + std::to_string(i);
    if (i % 3 == 0) all.push_back(&ticker<LateTicker>(name));
    if (i % 3 == 1) all.push_back(&ticker<EarlyTicker>(name));
    if (i % 3 == 2) all.push_back(&ticker<Ticker>(name));
  }
  // The early tickers come first (i % 3 == 1), then the plain ones (2), then the late ones (0),
  // each group in order of creation.
  const std::vector<std::string> order = {"T1", "T4",  "T7", "T10", "T2", "T5",
                                          "T8", "T11", "T0", "T3",  "T6", "T9"};
  EXPECT_EQ(frame(), order);
  for (int round = 0; round < 6; ++round) {
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
      // Switches off nine of the twelve and keeps a different three as the round changes. Round 0
      // keeps T0, T4 and T8, one from each execution order, so the expected calls are T4, T8, T0.
      // Round 4 comes back to the same three.
      if ((i + round) % 4 != 0) all[static_cast<std::size_t>(i)]->set_enabled(false);
    }
    for (const auto& name : order) {
      const int i = std::stoi(name.substr(1));
      if ((i + round) % 4 == 0) expected.push_back(name);
    }
    EXPECT_EQ(frame(), expected) << "round " << round;
    for (Ticker* t : all) t->set_enabled(true);
    EXPECT_EQ(frame(), order) << "round " << round;
  }
}

TEST_F(FrameLists, ComponentAddedDuringUpdateWaitsForItsStart) {
  Ticker& first = ticker("First");
  h.frames(1);
  bool added = false;
  first.act = [&] {
    // Without the flag every later frame would add another ticker.
    if (added) return;
    added = true;
    ticker<EarlyTicker>("Added");
  };
  EXPECT_EQ(frame(), std::vector<std::string>{"First"});
  // Its order of -5 puts the new ticker ahead of First, but only from the frame after it was
  // added.
  EXPECT_EQ(frame(), (std::vector<std::string>{"Added", "First"}));
}

TEST_F(FrameLists, EnabledDuringLateUpdateRunsItsLateUpdateOnly) {
  Ticker& a = ticker("A");
  EarlyTicker& b = ticker<EarlyTicker>("B");
  h.frames(1);
  a.set_enabled(false);
  // B's order of -5 places its LateUpdate before A's, so A is switched on while its own turn is
  // still to come. Its Update has already been missed and is not made up for.
  b.late_act = [&] { a.set_enabled(true); };
  calls.clear();
  h.frames(1);
  EXPECT_THAT(calls, ElementsAre("B", "B:late", "A:late"));
}

TEST_F(FrameLists, LateUpdatesFollowTheirOwnList) {
  Ticker& a = ticker("A");
  ticker("B");
  h.frames(1);
  a.act = [&] { a.set_enabled(false); };
  calls.clear();
  h.frames(1);
  // Switched off during Update: no LateUpdate in the same frame.
  EXPECT_THAT(calls, ElementsAre("A", "B", "B:late"));
  a.set_enabled(true);
  // Otherwise A would switch itself off again in the next Update and its late call would be
  // missing.
  a.act = nullptr;
  calls.clear();
  h.frames(1);
  EXPECT_THAT(calls, ElementsAre("A", "B", "A:late", "B:late"));
}

TEST_F(FrameLists, ComponentsThatNeverStartedOrLostTheirObjectAreNotCalled) {
  Ticker& kept = ticker("Kept");
  GameObject& hidden = h.scene().create_object("Hidden");
  hidden.set_active(false);
  hidden.add_component<Ticker>();
  Ticker& removed = ticker("Removed");
  h.frames(1);
  destroy(removed);
  // Destroyed between frames, the component still gets one more Update and drops out in the frame
  // after. Deactivating the object, as done below, stops the calls at once. Hidden was never
  // active and so appears in neither list.
  EXPECT_EQ(frame(), (std::vector<std::string>{"Kept", "Removed"}));
  EXPECT_EQ(frame(), std::vector<std::string>{"Kept"});
  kept.game_object().set_active(false);
  EXPECT_TRUE(frame().empty());
}

}  // namespace
}  // namespace engine::test
