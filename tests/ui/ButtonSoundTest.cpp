#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSound.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// Every sound start so far that a press can make: the UI's click, the scenes' own click sources
// and the sources on buttons that sound their press themselves (the horn).
class PressSounds {
 public:
  explicit PressSounds(Harness& h) : h_(h) {}

  std::uint32_t total() const {
    std::uint32_t n = UiSound::of(h_.engine()).clicks();
    h_.scene().for_each([&](GameObject& o) {
      for (const AudioSource* s : o.get_components<AudioSource>()) {
        const bool click = s->clip && s->clip->path() == UiSound::kClickClip;
        if (click || o.get_component<Button>() != nullptr) n += s->start_count();
      }
      return true;
    });
    return n;
  }

 private:
  Harness& h_;
};

std::vector<std::string> button_paths(const Scene& scene) {
  std::vector<std::string> out;
  scene.for_each([&](GameObject& o) {
    if (o.get_component<Button>() != nullptr) out.push_back(o.path());
    return true;
  });
  return out;
}

// Shows the button and every hidden panel above it, as the player's way to it would; gives back
// what it changed so that the next button sees the scene as it was.
std::vector<GameObject*> reveal(GameObject& button) {
  std::vector<GameObject*> shown;
  for (GameObject* o = &button; o != nullptr; o = o->parent()) {
    if (!o->active_self()) shown.push_back(o);
  }
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->set_active(true);
  return shown;
}

class EveryButton : public ::testing::TestWithParam<const char*> {};

// A press on any button of any scene sounds exactly once: the UI's click, or the scene's own
// sound where a component already plays one; a button that cannot be pressed stays silent. The
// release lands off the button, so that no binding runs and the scene stays.
TEST_P(EveryButton, SoundsOnceWhenPressedAndNotWhenDisabled) {
  Harness h;
  h.load(GetParam());
  h.frames(2);
  PressSounds sounds(h);
  int pressed = 0;
  for (const std::string& path : button_paths(h.scene())) {
    GameObject* object = h.scene().find_path(path);
    if (object == nullptr || h.scene().name() != GetParam()) break;
    const std::vector<GameObject*> shown = reveal(*object);
    const bool pressable = object->get_component<Button>()->interactable();
    const std::uint32_t before = sounds.total();
    h.pointers().down(object);
    h.frames(1);
    EXPECT_EQ(sounds.total() - before, pressable ? 1u : 0u) << path;
    h.pointers().up(nullptr);
    h.frames(1);
    for (GameObject* o : shown) o->set_active(false);
    pressed += pressable ? 1 : 0;
  }
  EXPECT_EQ(h.scene().name(), GetParam()) << "a press changed the scene; later buttons untested";
  EXPECT_GT(pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryButton,
                         ::testing::Values("Startup", "MainMenu", "CareerLevel", "ParkingLevel",
                                           "Routes", "Garage", "GamePlay", "starterMenueScene",
                                           "Scene 01"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace engine::test
