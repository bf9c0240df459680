/*
 * Checks that references turn false once their object is destroyed, and that using an empty or
 * dead one raises an error that names the field and the cause. A small component follows its
 * reference every frame, so the tests can see the engine log the failure and carry on.
 */
#include <gtest/gtest.h>

#include "core/Probe.h"
#include "platform/core/Transform.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Uses a reference every frame; the field may be left empty in the scene.
class Dereferencer : public Behaviour {
 public:
  Ref<GameObject> Target;
  int updates = 0;
  static void describe(Schema<Dereferencer>& s) { s.field("Target", &Dereferencer::Target); }
  void Update() override {
    // Counted before the reference is used, so the call shows up even when the next statement
    // throws.
    ++updates;
    Target->set_active(true);
  }
};
ENGINE_REGISTER(Dereferencer);

TEST(Refs, DestroyedTargetTestsFalse) {
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  GameObject& o = h.scene().create_object("Doomed");
  Ref<GameObject> ref(&o);
  Ref<Transform> transform(&o.transform());
  EXPECT_TRUE(ref);
  destroy(o);
  // Destruction waits for the end of the frame; until then both references would still hold.
  h.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transform);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(ref->name(), MissingReference);
}

TEST(Refs, EmptyReferenceLogsOneErrorPerCallAndTheFrameGoesOn) {
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  GameObject& owner = h.scene().create_object("Owner");
  auto& broken = owner.add_component<Dereferencer>();
  // Created after the broken component, so its update shows that the frame went on past the error.
  GameObject& bystander = h.scene().create_object("Bystander");
  auto& probe = bystander.add_component<Probe>();
  Log::clear();
  h.frames(1);
  EXPECT_EQ(broken.updates, 1);
  EXPECT_EQ(h.count_logged(LogLevel::Error), 1);
  EXPECT_TRUE(h.logged("Dereferencer on 'Owner' (Update): missing reference 'Target' (never set)"));
  EXPECT_EQ(journal_of("Update"), std::vector<std::string>{"Bystander:Update"})
      << "later callbacks still ran";
  (void)probe;
}

TEST(Refs, ErrorNamesTheObjectThatWasDestroyed) {
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  GameObject& target = h.scene().create_object("Bride");
  auto& user = h.scene().create_object("Car").add_component<Dereferencer>();
  user.Target = Ref<GameObject>(&target);
  // The label is the field name that the error quotes.
  user.Target.set_label("Target");
  h.frames(1);
  destroy(target);
  // The target still lives during the first frame's updates and goes at its end; the second frame
  // meets the dead reference.
  h.frames(2);
  EXPECT_TRUE(h.logged("missing reference 'Target' (object 'Bride' was destroyed)"));
}

}  // namespace
}  // namespace engine::test
