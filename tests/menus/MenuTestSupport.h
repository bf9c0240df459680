#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace menus_test {

/// A copy of the game's assets whose level scenes are empty stand-ins, so that a test can see
/// which scene the menus open without needing those scenes built. Everything the start-up and
/// the menu use is linked from the real assets folder.
class StubbedAssets {
 public:
  StubbedAssets();
  ~StubbedAssets();
  StubbedAssets(const StubbedAssets&) = delete;
  StubbedAssets& operator=(const StubbedAssets&) = delete;
  /// The folder to give the Harness.
  std::string root() const { return root_.string(); }
  /// Replaces one file of the copy (a broken config, say).
  void write(const std::string& relative, std::string_view content) const;
  /// Removes one file of the copy.
  void remove(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

/// The ad networks' banners on screen, as "Size Position" lines.
std::vector<std::string> banners(engine::ads::SimulatedAds& ads);

/// A test on a fresh engine with the game's assets or a stubbed copy of them.
class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(std::string assets_root = CONFETTI_ASSETS_DIR);

  /// Consent given, start-up loaded, then frames until the menu has run its first frame.
  void reach_menu();
  /// The build index of the loaded scene.
  int scene_index() { return h.scene().build_index(); }
  /// Runs frames until the scene changes or `seconds` have passed; true when it changed.
  bool wait_for_scene(int build_index, double seconds);
  /// The scene object at a path; fails the test when absent.
  engine::GameObject& at(std::string_view path) { return h.at(path); }
  bool active(std::string_view path) { return at(path).active_in_hierarchy(); }
  /// The text of the Text on the object at a path.
  std::string text(std::string_view path);
  /// Calls a registered method by name on the first component of a type, as a button does.
  void call(std::string_view type, std::string_view method, const engine::Value& arg = {});

  engine::test::Harness h;
};

/// Holds the stubbed assets so that they exist before the engine that reads them.
struct StubbedAssetsHolder {
  StubbedAssets assets;
};

/// A game test on the stubbed assets: the level scenes load as empty stand-ins.
class StubbedGameTest : protected StubbedAssetsHolder, public GameTest {
 protected:
  StubbedGameTest() : GameTest(assets.root()) {}
};

namespace fs = std::filesystem;

namespace detail {

inline const char* kLinkedFolders[] = {"prefabs", "materials", "textures", "sprites",
                                       "config",  "fonts",     "audio"};

// Every build-list scene after the menu, each its own empty file so they can be told apart.
inline const char* kStubScenes[][2] = {
    {"CareerLevel", "career"},
    {"ParkingLevel", "parking"},
    {"Routes", "routes"},
    {"Garage", "garage"},
    {"GamePlay", "gameplay"},
    {"Preloader", "preloader"},
    {"starterMenueScene", "starter"},
    {"Scene 01", "scene01"},
};

inline std::string build_list() {
  std::string list = R"({"scenes": [{"name": "Startup", "file": "scenes/startup.json"},)"
                     R"( {"name": "MainMenu", "file": "scenes/main_menu.json"})";
  for (const auto& [name, file] : detail::kStubScenes)
    list += fmt::format(R"(, {{"name": "{}", "file": "scenes/stub_{}.json"}})", name, file);
  return list + "]}";
}

}  // namespace detail

// A fresh folder each time: one named after the process would meet the leftovers of a killed
// process that had the same id.
inline StubbedAssets::StubbedAssets() {
  std::string pattern = (fs::temp_directory_path() / "confetti-menus-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder like " + pattern);
  root_ = pattern;
  const fs::path real = CONFETTI_ASSETS_DIR;
  fs::create_directories(root_ / "scenes");
  for (const char* folder : detail::kLinkedFolders) {
    if (fs::exists(real / folder)) fs::create_directory_symlink(real / folder, root_ / folder);
  }
  for (const char* scene : {"startup.json", "main_menu.json"})
    fs::create_symlink(real / "scenes" / scene, root_ / "scenes" / scene);
  for (const auto& entry : detail::kStubScenes)
    write(fmt::format("scenes/stub_{}.json", entry[1]), R"({"objects": []})");
  write("build.json", detail::build_list());
}

inline StubbedAssets::~StubbedAssets() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

inline void StubbedAssets::write(const std::string& relative, std::string_view content) const {
  const fs::path file = root_ / relative;
  if (fs::is_symlink(file.parent_path())) {
    // Never write through a link into the real assets: give the copy its own folder first.
    const fs::path target = fs::read_symlink(file.parent_path());
    fs::remove(file.parent_path());
    fs::create_directory(file.parent_path());
    for (const auto& entry : fs::directory_iterator(target))
      fs::create_symlink(entry.path(), file.parent_path() / entry.path().filename());
  }
  fs::remove(file);
  std::ofstream(file) << content;
}

inline void StubbedAssets::remove(const std::string& relative) const {
  write(relative, "");
  fs::remove(root_ / relative);
}

inline std::vector<std::string> banners(engine::ads::SimulatedAds& ads) {
  std::vector<std::string> lines;
  for (const auto& b : ads.display().banners_on_screen())
    lines.push_back(fmt::format("{} {}", engine::ads::name(b.size), engine::ads::name(b.position)));
  return lines;
}

inline GameTest::GameTest(std::string assets_root) : h(std::move(assets_root)) {
  engine::Log::set_quiet(true);
}

inline void GameTest::reach_menu() {
  h.prefs().set_string("Policy", "Y");
  h.load(0);
  ASSERT_TRUE(wait_for_scene(1, 6.0)) << "the menu did not load";
  h.frames(1);
}

inline bool GameTest::wait_for_scene(int build_index, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0);
  for (int i = 0; i < frames && scene_index() != build_index; ++i) h.frames(1);
  return scene_index() == build_index;
}

inline std::string GameTest::text(std::string_view path) {
  auto* t = at(path).get_component<engine::Text>();
  if (t == nullptr) {
    ADD_FAILURE() << path << " has no Text";
    return {};
  }
  return t->text;
}

inline void GameTest::call(std::string_view type, std::string_view method,
                           const engine::Value& arg) {
  engine::Component* target = nullptr;
  h.scene().for_each([&](engine::GameObject& o) {
    target = o.get_component(type);
    return target == nullptr;
  });
  ASSERT_NE(target, nullptr) << "no " << type << " in the scene";
  engine::Registry::call(*target, method, arg);
}

}  // namespace menus_test
