/*
 * Writes small scenes to a folder and checks when an Effect shows, what it defaults to and how bad
 * fields stop the load. The fixture's scene holds an inactive Won and a Bay that carries the
 * effect under test. The good cases load it as scene 0 through a Harness, while the parameterised
 * ones ask the folder for the load error.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/media/Effect.h"
#include "support/Harness.h"
#include "support/SceneFolder.h"

namespace engine::desktop {
namespace {

// A car whose effect watches a win message, as the parking bay's confetti does.
class EffectScene : public ::testing::Test {
 protected:
  // The effect text becomes the sole entry of Bay's components array, so it must be one complete
  // JSON object. Call this before the folder is loaded.
  void write_scene(const std::string& effect) {
    folder_.write_scene(R"({"name": "Won", "active": false}, {"name": "Bay", "components": [)" +
                        effect + "]}");
  }
  test::SceneFolder folder_;
};

TEST_F(EffectScene, ShowsOnlyWhileItsObjectAndTheWatchedOneAreActive) {
  write_scene(R"({"type": "Effect", "kind": "confetti", "watch": "/Won", "size": 3,
                  "color": [0, 1, 0, 1], "offset": [0, 1, 0]})");
  test::Harness h(folder_.root().string());
  h.load(0);
  GameObject* bay = h.scene().find("Bay");
  GameObject* won = h.scene().find_path("/Won");
  const auto* effect = bay->get_component<Effect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->kind, EffectKind::Confetti);
  EXPECT_FLOAT_EQ(effect->size, 3.0f);
  EXPECT_FALSE(effect->showing()) << "the win message is not shown yet";
  won->set_active(true);
  // No frame runs between the change and the question, so showing() has to follow the active flags
  // at once.
  EXPECT_TRUE(effect->showing());
  bay->set_active(false);
  EXPECT_FALSE(effect->showing()) << "an inactive object shows nothing";
}

TEST_F(EffectScene, WithoutAWatchItShowsWithItsObject) {
  // The kind is left out as well, which pins Pulse as the default.
  write_scene(R"({"type": "Effect"})");
  test::Harness h(folder_.root().string());
  h.load(0);
  const auto* effect = h.scene().find("Bay")->get_component<Effect>();
  EXPECT_EQ(effect->kind, EffectKind::Pulse);
  EXPECT_TRUE(effect->showing());
}

// The message is only a part of the error to look for, so the wording around it may change.
struct BadEffect {
  const char* json;
  const char* message;
};

class EffectBad : public EffectScene, public ::testing::WithParamInterface<BadEffect> {};

TEST_P(EffectBad, StopsTheLoadNamingTheFault) {
  write_scene(GetParam().json);
  const std::string error = folder_.load_error();
  // A load that succeeds with an empty error fails here too, since none of the listed messages is
  // empty.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EffectBad,
    ::testing::Values(BadEffect{R"({"type": "Effect", "kind": "sparkle"})",
                                "unknown effect 'sparkle'"},
                      BadEffect{R"({"type": "Effect", "kind": 1})", "expected an effect name"},
                      BadEffect{R"({"type": "Effect", "watch": "/Nowhere"})", "Nowhere"}));

}  // namespace
}  // namespace engine::desktop
