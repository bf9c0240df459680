// What the page asks of the running game between two of its frames: scenario-script lines (how
// the browser tests, or a bug report, put the car somewhere or check a field) and where a UI
// element is on screen (where a test's finger presses it, or its screenshot looks).
#include "web/PageScript.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scenario/EngineCommands.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/CanvasViewport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace {

// The answers live until the next call; the page copies them into JavaScript strings at once.
std::string answer;

engine::CommandTable& page_commands() {
  static engine::CommandTable commands = engine::engine_commands();
  return commands;
}

engine::ScenarioRunner page_runner(std::ostream& out) {
  return engine::ScenarioRunner(engine::Engine::current(), out, 60.0f, page_commands());
}

}  // namespace

void engine::web::serve_page_scripts(CommandTable commands) {
  page_commands() = std::move(commands);
}

/// Runs script lines; answers the runner's exit code on the first line, then its output.
extern "C" EMSCRIPTEN_KEEPALIVE const char* confetti_script(const char* lines) {
  std::ostringstream out;
  engine::ScenarioRunner runner = page_runner(out);
  const int code = runner.run_text(lines, "page");
  answer = std::to_string(code) + "\n" + out.str();
  return answer.c_str();
}

/// The rectangle of the UI element at `path` in CSS pixels of a canvas `width` x `height`
/// ("left top right bottom", y down), or an empty answer when there is no such element.
extern "C" EMSCRIPTEN_KEEPALIVE const char* confetti_screen_rect(const char* path, float width,
                                                                 float height) {
  answer.clear();
  std::ostringstream ignored;
  engine::ScenarioRunner runner = page_runner(ignored);
  try {
    const engine::GameObject& object = runner.resolve(engine::Token{path, false});
    const auto* rect = object.get_component<engine::RectTransform>();
    if (rect == nullptr) return answer.c_str();
    const engine::Rect r = rect->canvas_rect();
    const glm::mat3 to_canvas = engine::UiGeometry::to_canvas(object);
    const auto viewport = engine::CanvasViewport::fit({width, height});
    const auto on_page = [&](float x, float y) {
      const glm::vec2 at = viewport.window_from_canvas(glm::vec2(to_canvas * glm::vec3(x, y, 1)));
      return glm::vec2(at.x, height - at.y);
    };
    const glm::vec2 a = on_page(r.x, r.y);
    const glm::vec2 b = on_page(r.x + r.width, r.y + r.height);
    answer = fmt::format("{} {} {} {}", std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                         std::max(a.y, b.y));
  } catch (const engine::ScriptError&) {
  }
  return answer.c_str();
}
