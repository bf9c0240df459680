/*
 * Sends trigger entries by hand to a ColliderBounds component and counts the error lines it logs.
 * A body already inside is reported during the entry itself; one that sticks out starts a test
 * that goes on over later frames until the body fits. The field boundsRoutine shows whether such a
 * test is still running.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "parking/ColliderBounds.h"
#include "parking/ParkingFixture.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace parking_test {
namespace {

// The fixture's "Probe" (a 1 m cube carrying ColliderBounds) and "Zone" (a 4 m trigger cube),
// both centred on (40, 0, 0); entries are sent by hand, as a physics step sends them.
class Diagnostic : public ParkingScene {
 protected:
  void SetUp() override { start_level(0, 0); }
  void enter() {
    engine::PhysicsWorld::current()->send_trigger(engine::PhysicsEventKind::TriggerEnter,
                                                  *h.at("Probe").get_component<engine::Collider>(),
                                                  *h.at("Zone").get_component<engine::Collider>());
  }
  // Counts over the whole log, so a test compares with a count taken before it acts.
  int reports() {
    const auto& lines = engine::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
      return l.level == engine::LogLevel::Error && l.text == "Object in bounds";
    }));
  }
  bool testing() {
    return std::get<bool>(field(*h.at("Probe").get_component<ColliderBounds>(), "boundsRoutine"));
  }
};

TEST_F(Diagnostic, ABodyInsideIsReportedAtOnceAndCanBeTestedAgain) {
  const int before = reports();
  enter();
  EXPECT_EQ(reports(), before + 1);
  EXPECT_FALSE(testing()) << "a test that ends in its first step leaves no handle behind";
  enter();
  EXPECT_EQ(reports(), before + 2);
}

TEST_F(Diagnostic, ABodyPartlyOutsideIsReportedOnceItIsWhollyInside) {
  const int before = reports();
  // At 41.8 the probe spans 41.3 to 42.3 and the zone ends at 42, so it sticks out by 0.3 m; at
  // 41.0 it ends at 41.5 and fits.
  h.at("Probe").transform().set_position({41.8f, 0, 0});
  enter();
  h.frames(5);
  EXPECT_EQ(reports(), before);
  EXPECT_TRUE(testing());
  // This entry comes while the first test is still running and must not add a report of its own.
  enter();
  h.at("Probe").transform().set_position({41.0f, 0, 0});
  h.frames(1);
  EXPECT_EQ(reports(), before + 1) << "one test, however many entries";
  EXPECT_FALSE(testing());
}

}  // namespace
}  // namespace parking_test
