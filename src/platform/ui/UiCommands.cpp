// The runner's commands for the UI: pointer presses, and what texts, images and buttons show.
#include "platform/ui/UiCommands.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

using R = CommandContext;

// Hands one press or release to the engine's pointer router, then runs a frame, so the game gets
// an update between a press and the release that follows it.
void pointer(R& r, GameObject& target, bool down) {
  if (down) {
    PointerRouter::of(r.engine()).down(&target);
  } else {
    PointerRouter::of(r.engine()).up(&target);
  }
  r.run_frames(1);
}

// A tap: the press may load a scene, so the release only reaches the object if it still exists.
void tap(R& r, GameObject& target) {
  // Held weakly, because the frame run after the press may destroy the object: a plain reference
  // could dangle, and a strong one would itself keep the object in memory.
  const std::weak_ptr<Object> held = target.shared_from_this();
  pointer(r, target, true);
  auto still = std::dynamic_pointer_cast<GameObject>(held.lock());
  // A successful lock only proves that the memory is still there; whether the object counts as
  // alive is asked separately.
  if (still && still->alive()) {
    pointer(r, *still, false);
  } else {
    // The router still gets a release, with no object, and a frame follows as in the other branch,
    // so a tap takes two frames either way.
    PointerRouter::of(r.engine()).up(nullptr);
    r.run_frames(1);
  }
}

// Compares the text field and not what drawn() returns, so a rolling number matches its final
// value at once: "500" passes while "120" is still on screen.
void expect_text(R& r, const Command& c) {
  Text& t = component_on<Text>(r.resolve(c.arg(0)), "Text");
  r.expect(c, t.text == c.arg(1).text, "\"" + c.arg(1).text + "\"", "\"" + t.text + "\"");
}

// An Image wins when the object carries both components. A Slider is compared by its raw value,
// not its share of the range: at 5 between 0 and 10 the fill is 5, not 0.5.
void expect_fill(R& r, const Command& c) {
  GameObject& o = r.resolve(c.arg(0));
  double fill = 0;
  if (auto* image = o.get_component<Image>()) {
    fill = image->fill_amount();
  } else {
    fill = component_on<Slider>(o, "Image or Slider").value();
  }
  r.expect(c, near(fill, c.number(1), c.tolerance(2, 1e-6)), c.arg(1).text,
           fmt::format("{}", fill));
}

void expect_interactable(R& r, const Command& c) {
  Button& b = component_on<Button>(r.resolve(c.arg(0)), "Button");
  r.expect(c, b.interactable() == c.boolean(1), c.arg(1).text, b.interactable() ? "true" : "false");
}

// A Text's colour is taken before an Image's when the object has both. The tolerance is argument 5
// because the wanted colour fills arguments 1 to 4.
void expect_color(R& r, const Command& c) {
  GameObject& o = r.resolve(c.arg(0));
  Color actual;
  if (auto* t = o.get_component<Text>()) {
    actual = t->color;
  } else {
    actual = component_on<Image>(o, "Text or Image").color;
  }
  const Color wanted = c.color(1);
  r.expect(c, colors_near(actual, wanted, c.tolerance(5, 1e-4)), color_text(wanted),
           color_text(actual));
}

}  // namespace

void register_ui_commands(CommandTable& table) {
  table.add("press", "press REF", [](R& r, const Command& c) { tap(r, r.resolve(c.arg(0))); });
  table.add("down", "down REF",
            [](R& r, const Command& c) { pointer(r, r.resolve(c.arg(0)), true); });
  table.add("up", "up REF", [](R& r, const Command& c) { pointer(r, r.resolve(c.arg(0)), false); });
  table.add("expect text", "expect text REF \"TEXT\"", expect_text);
  table.add("expect fill", "expect fill REF X [~TOL]", expect_fill);
  table.add("expect interactable", "expect interactable REF true|false", expect_interactable);
  table.add("expect color", "expect color REF R G B A [~TOL]", expect_color);
}

}  // namespace engine
