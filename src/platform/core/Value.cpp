/*
 * Renders a Value as message text through a visitor with one overload per alternative of the
 * variant, so the string 5 prints in quotes and the int 5 without.
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

#include "platform/core/Object.h"

namespace engine {

std::string value_to_string(const Value& value) {
  struct Printer {
    std::string operator()(std::monostate) const { return "<none>"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    // A null object pointer is still a held value, so it prints differently from the empty
    // variant.
    std::string operator()(Object* o) const { return o ? "'" + o->name() + "'" : "<null>"; }
  };
  return std::visit(Printer{}, value);
}

}  // namespace engine
