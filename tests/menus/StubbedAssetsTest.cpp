// The stand-in assets of the menu tests live in a folder of their own, whatever earlier runs left
// in the temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/MenuTestSupport.h"

namespace menus_test {
namespace {

namespace fs = std::filesystem;

// A test process killed before its destructors ran leaves its folder behind, and a later
// process may be given the same process id.
TEST(StubbedAssets, AFolderLeftByAnEarlierProcessOfTheSameIdIsNoObstacle) {
  std::vector<fs::path> left;
  for (int i = 0; i < 64; ++i) {
    left.push_back(fs::temp_directory_path() /
                   ("confetti-menus-" + std::to_string(::getpid()) + "-" + std::to_string(i)));
    fs::create_directories(left.back() / "prefabs");
  }
  EXPECT_NO_THROW({
    StubbedAssets assets;
    EXPECT_TRUE(fs::is_regular_file(fs::path(assets.root()) / "build.json"));
  });
  for (const fs::path& folder : left) fs::remove_all(folder);
}

}  // namespace
}  // namespace menus_test
