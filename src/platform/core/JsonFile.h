#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"

namespace engine {

/// Reads and parses a JSON file; throws LoadError naming the file, line and column on bad syntax.
nlohmann::json read_json_file(const std::string& file);

}  // namespace engine
