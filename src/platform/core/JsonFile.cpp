/*
 * Loads a whole file into memory and parses it, turning open and syntax failures into LoadError.
 */
#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/LoadContext.h"

namespace engine {

nlohmann::json read_json_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file, "", "cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Byte offsets are hard to act on; count lines and columns for the message.
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw LoadError(file, "line " + std::to_string(line) + " column " + std::to_string(column),
                    e.what());
  }
}

}  // namespace engine
