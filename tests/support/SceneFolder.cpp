/*
 * Builds a throwaway assets folder with a one-scene build list and loads it through a `Harness`,
 * expecting failure. The file streams are temporaries that close at the end of their statement, so
 * the engine reads complete files.
 */
#include "support/SceneFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Harness.h"

namespace engine::test {

SceneFolder::SceneFolder() {
  std::filesystem::create_directories(dir_ / "scenes");
  std::ofstream(dir_ / "build.json") << R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})";
}

void SceneFolder::write_scene(std::string_view objects) const {
  std::ofstream(dir_ / "scenes/s.json") << R"({"objects": [)" << objects << "]}";
}

std::string SceneFolder::load_error() const {
  Harness h(root().string());
  h.engine().request_load(0);
  EXPECT_FALSE(h.engine().apply_pending_load());
  const std::string error = h.engine().last_load_error();
  EXPECT_NE(error.find("s.json"), std::string::npos) << error;
  return error;
}

}  // namespace engine::test
