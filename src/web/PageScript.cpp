// Scenario-script lines run by the page against the running game, between two of its frames:
// how the browser tests (and a player's bug report) put the car somewhere or check a field.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* confetti_script(const char* lines) {
  static std::string result;
  std::ostringstream out;
  engine::ScenarioRunner runner(engine::Engine::current(), out);
  const int code = runner.run_text(lines, "page");
  result = std::to_string(code) + "\n" + out.str();
  return result.c_str();
}
