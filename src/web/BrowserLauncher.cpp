#include "platform/app/BrowserLauncher.h"

#include <emscripten.h>

#include <string>

namespace engine {

// A new tab with no way back to the game's page (noopener). With noopener the browser answers
// null whether or not it opened one, and a blocked pop-up is already shown to the player, so
// there is nothing to report back.
EM_JS(void, open_in_new_tab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

bool launch_browser(std::string_view checked_url) {
  const std::string address(checked_url);
  open_in_new_tab(address.c_str());
  return true;
}

}  // namespace engine
