/*
 * Feeds broken scene files to the loader and checks that each is refused with a single error that
 * names the file and the place, while the scene already running stays. The fixture writes a small
 * assets folder with one good scene and a few prefabs. Each parameterised case then adds its text
 * as scenes/bad.json, loads the good scene and tries the bad one. A separate test loads a scene
 * nested exactly to the limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "core/Probe.h"
#include "platform/core/SceneLoader.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// The file field can be left out of a row when the error lies in the scene itself. Rows whose
// error lies in a prefab name that prefab's file.
struct BadScene {
  const char* label;
  const char* json;
  const char* message;            // part of the one error expected
  const char* file = "bad.json";  // the file the error names
};

// Objects each holding the next, `levels` deep.
const char* nested_scene(int levels) {
  // Map nodes keep their address when other keys are added, so the text for 20000 levels stays
  // valid while the one for 100 is built.
  static std::map<int, std::string> texts;  // the table keeps the pointer
  std::string& text = texts[levels];
  text = R"({"objects": [)";
  // Two levels give {"objects": [{"name": "N", "children": [{"name": "N", "children": []}]}]}: the
  // first loop opens each object and its list, the second closes them.
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  text += "]}";
  return text.c_str();
}

class MalformedScene : public ::testing::TestWithParam<BadScene> {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("confetti-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "prefabs");
    // Copying replaces existing files, because a run that ended early may have left a folder with
    // the same process id, and copy_file would otherwise throw.
    for (const char* name : {"cycle_a", "cycle_b", "crate"}) {
      std::filesystem::copy_file(std::filesystem::path(CONFETTI_TEST_DATA_DIR "/assets/prefabs") /
                                     (std::string(name) + ".json"),
                                 dir_ / "prefabs" / (std::string(name) + ".json"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // bad.json is not listed here, so the tests load it by its path and not by index or name.
    std::ofstream(dir_ / "build.json")
        << R"({"scenes": [{"name": "Good", "file": "scenes/good.json"}]})";
    std::ofstream(dir_ / "scenes/good.json") << R"({"objects": [{"name": "Survivor"}]})";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_P(MalformedScene, StopsWithOneClearErrorAndKeepsTheRunningScene) {
  const BadScene& c = GetParam();
  std::ofstream(dir_ / "scenes/bad.json") << c.json;
  Harness h(dir_.string());
  h.load(0);
  // Drops whatever the good load wrote, so the count below covers the bad file alone.
  Log::clear();
  EXPECT_THROW(h.engine().load_scene_file_now("scenes/bad.json"), LoadError);
  // An ASSERT, because back() on an empty list is undefined. It also relies on the error being the
  // last line logged.
  ASSERT_EQ(h.count_logged(LogLevel::Error), 1);
  const std::string error = Log::lines().back().text;
  EXPECT_NE(error.find(c.file), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  EXPECT_NE(h.scene().find("Survivor"), nullptr);
}

// The accepted side of the boundary: 100 levels load, while the table's 20000 are refused. As a
// TEST_F it has no parameter and must not call GetParam().
TEST_F(MalformedScene, ObjectsNestedAsDeepAsTheLimitLoad) {
  std::ofstream(dir_ / "scenes/deep.json") << nested_scene(100);
  Harness h(dir_.string());
  EXPECT_NO_THROW(h.engine().load_scene_file_now("scenes/deep.json"));
  EXPECT_NE(h.scene().find("N"), nullptr);
}

// Places in the messages count from zero, so /objects/0/position/1 is the "a" in [1, "a", 3]. The
// syntax row has a line break before its mistake, so that the reported line is 2 and not 1.
// 9999999999 is valid JSON but above 2147483647, the largest 32-bit int. Labels become test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedScene,
    ::testing::Values(
        BadScene{"syntax", "{\"objects\": [\n {\"name\": \"A\",,}]}", "line 2 column"},
        BadScene{"not_a_scene", "[1, 2]", "\"objects\" array"},
        BadScene{"nested_too_deep", nested_scene(20000),
                 "at /objects/0: objects nested more than 100 deep"},
        BadScene{"unknown_type",
                 R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type: unknown component type 'Nope'"},
        BadScene{"unknown_field",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "countr": 1}]}]})",
                 "'Probe' has no field 'countr'"},
        BadScene{
            "wrong_type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "x"}]}]})",
            "/objects/0/components/0/counter: expected an integer"},
        BadScene{
            "int_out_of_range",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 9999999999}]}]})",
            "32-bit"},
        BadScene{"dangling_reference",
                 R"({"objects": [{"name": "A", "children": [
                 {"name": "B", "components": [{"type": "Probe", "other": "Ghost"}]}]}]})",
                 "at /objects/0/children/0/components/0/other: no object at 'Ghost'"},
        BadScene{"component_missing_on_target",
                 R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [
                   {"target": "A", "component": "Probe", "method": "Nope"}]}]}]})",
                 "'Probe' has no method 'Nope'"},
        BadScene{"prefab_cycle", R"({"objects": [{"prefab": "prefabs/cycle_a"}]})", "prefab cycle",
                 "cycle_b.json"},
        BadScene{"missing_prefab", R"({"objects": [{"prefab": "prefabs/none"}]})", "cannot open",
                 "none.json"},
        BadScene{"escaping_path", R"({"objects": [{"prefab": "../../etc/passwd"}]})",
                 "relative to the assets folder"},
        BadScene{"unknown_node_key", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key"},
        BadScene{
            "override_of_missing_child",
            R"({"objects": [{"prefab": "prefabs/crate", "overrides": {"Nope": {"active": false}}}]})",
            "the prefab has no child 'Nope'"},
        BadScene{"nan_vector", R"({"objects": [{"name": "A", "position": [1, "a", 3]}]})",
                 "/objects/0/position/1: expected a number"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test
