/*
 * Runs an engine inside a test and drives it by hand: a scene is requested and applied at once,
 * then time moves only as the test asks for frames. Presses go through the pointer queue and need
 * frames to take effect. The assets root and the log are global, so the harness sets the root,
 * clears the log and puts the old root back at the end.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEvent.h"

namespace engine::test {

Harness::Harness(std::string assets_root) : previous_root_(Assets::root()) {
  Assets::set_root(std::move(assets_root));
  Log::clear();
  engine_ = std::make_unique<Engine>();
}

Harness::~Harness() {
  // The engine goes first, while the assets root it ran with is still set.
  engine_.reset();
  Assets::set_root(previous_root_);
}

void Harness::load(int build_index) {
  engine_->request_load(build_index);
  EXPECT_TRUE(engine_->apply_pending_load()) << engine_->last_load_error();
}

void Harness::load(std::string_view name) {
  engine_->request_load(name);
  EXPECT_TRUE(engine_->apply_pending_load()) << engine_->last_load_error();
}

void Harness::load_file(const std::string& asset_path) {
  engine_->load_scene_file_now(asset_path);
}

void Harness::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->frame(dt);
}

void Harness::advance(double seconds) {
  // Rounds to whole frames: 3.4 s gives 204.
  frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void Harness::press(GameObject& object) {
  const std::weak_ptr<Object> held = object.shared_from_this();
  pointers().down(&object);
  frames(1);
  // The press may have loaded another scene and freed the object.
  auto still = std::dynamic_pointer_cast<GameObject>(held.lock());
  pointers().up(still && still->alive() ? still.get() : nullptr);
  frames(1);
}

GameObject& Harness::at(std::string_view path) {
  GameObject* o = scene().find_path(path);
  if (o == nullptr) {
    ADD_FAILURE() << "no object at " << path;
    // A reference cannot be null, so the test has to stop here.
    throw std::runtime_error("no object at " + std::string(path));
  }
  return *o;
}

bool Harness::logged(std::string_view text) const {
  const auto& lines = Log::lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int Harness::count_logged(LogLevel level) const {
  const auto& lines = Log::lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine::test
