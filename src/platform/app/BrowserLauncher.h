#pragma once

#include <string_view>

namespace engine {

/// Shows an address that Application::open_url has already checked in the platform's browser;
/// false when the browser could not be started. Each platform build has its own implementation.
bool launch_browser(std::string_view checked_url);

}  // namespace engine
