#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "parking/Parking_Manager.h"
#include "platform/core/Registry.h"
#include "platform/core/Value.h"
#include "platform/prefs/Prefs.h"
#include "support/Harness.h"

namespace parking_test {

/// The small scenes of tests/parking/data: build index 1 a marker menu, 3 a parking controller
/// with its panels, twenty empty layouts, a bay and a car; 4 the intros; 5 a controller whose
/// lists are too short.
inline const std::string kFixtureAssets = CONFETTI_TEST_DATA_DIR "/../parking/data/assets";

/// A field of a component read by its registered name (private ones too).
inline engine::Value field(engine::Component& c, std::string_view name) {
  const engine::FieldInfo* f = c.type_info()->field(name);
  EXPECT_NE(f, nullptr) << name;
  return f != nullptr ? f->get(c) : engine::Value{};
}

inline int int_field(engine::Component& c, std::string_view name) {
  return std::get<int>(field(c, name));
}

inline void set_field(engine::Component& c, std::string_view name, const engine::Value& v) {
  const engine::FieldInfo* f = c.type_info()->field(name);
  ASSERT_NE(f, nullptr) << name;
  f->set(c, v);
}

/// The fixture parking scene, loaded with "Mode" and "LevelP" stored first and started.
class ParkingScene : public ::testing::Test {
 protected:
  void start_level(int mode, int level) {
    h.prefs().set_int("Mode", mode);
    h.prefs().set_int("LevelP", level);
    h.load(3);
    h.frames(1);
  }
  Parking_Manager& manager() { return *h.find<Parking_Manager>(); }
  bool shown(std::string_view path) { return h.at(path).active_in_hierarchy(); }
  std::string text_of(std::string_view path) {
    return h.at(path).get_component<engine::Text>()->text;
  }

  engine::test::Harness h{kFixtureAssets};
};

}  // namespace parking_test
