/*
 * Provides what script commands share: strict number parsing, checked access to arguments, the
 * command table and the lookup of component types. Required arguments are read through arg, so a
 * missing one raises ScriptError before any conversion, while an absent tolerance yields the
 * caller's fallback.
 */
#include "platform/core/Commands.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/core/Registry.h"

namespace engine {

// strtod, not from_chars: the web build's C++ library has no floating-point from_chars. The
// checks keep the plain decimal form from_chars takes: no sign '+', no space, no hex, no inf/nan.
bool parse_number(std::string_view text, double& out) {
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.')) {
    return false;
  }
  if (text.find_first_of("xX \t\n") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  // The output is overwritten even when the result turns out false, so callers must test the
  // return value before using it.
  out = std::strtod(copy.c_str(), &end);
  // The end check refuses trailing text, so "1.5m" fails although strtod reads 1.5 from it. The
  // finite check catches "1e999", which overflows, and "-inf", which gets past the first-character
  // test.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

const Token& Command::arg(std::size_t i) const {
  if (i >= args.size()) throw ScriptError("'" + name + "' needs more arguments");
  return args[i];
}

double Command::number(std::size_t i) const {
  double v = 0;
  const Token& t = arg(i);
  // Quoting marks a word as text, so "5" in quotes is refused as a number.
  if (t.quoted || !parse_number(t.text, v))
    throw ScriptError("expected a number, got '" + t.text + "'");
  return v;
}

bool Command::boolean(std::size_t i) const {
  const Token& t = arg(i);
  if (!t.quoted && (t.text == "true" || t.text == "on")) return true;
  if (!t.quoted && (t.text == "false" || t.text == "off")) return false;
  throw ScriptError("expected true or false, got '" + t.text + "'");
}

double Command::tolerance(std::size_t i, double fallback) const {
  for (std::size_t k = i; k < args.size(); ++k) {
    if (!args[k].quoted && args[k].text.starts_with("~")) {
      double v = 0;
      // Skipping the tilde turns ~0.5 into 0.5. A bare ~ or a negative value throws instead of
      // quietly using the fallback.
      if (!parse_number(std::string_view(args[k].text).substr(1), v) || v < 0) {
        throw ScriptError("bad tolerance '" + args[k].text + "'");
      }
      return v;
    }
  }
  return fallback;
}

Color Command::color(std::size_t from) const {
  return {static_cast<float>(number(from)), static_cast<float>(number(from + 1)),
          static_cast<float>(number(from + 2)), static_cast<float>(number(from + 3))};
}

void CommandTable::add(std::string name, std::string usage, CommandHandler handler) {
  // Checked first because emplace on a taken name would silently keep the old entry and discard
  // the new handler.
  if (entries_.contains(name)) throw std::logic_error("two commands named '" + name + "'");
  entries_.emplace(std::move(name), Entry{std::move(usage), std::move(handler)});
}

const CommandTable::Entry* CommandTable::find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const TypeInfo& type_named(std::string_view name) {
  const TypeInfo* type = Registry::instance().find(name);
  if (type == nullptr) throw ScriptError("no component type '" + std::string(name) + "'");
  return *type;
}

bool near(double a, double b, double tol) {
  // The bound is inclusive, so a tolerance of 0 still accepts equal finite values; a NaN on either
  // side gives false.
  return std::abs(a - b) <= tol;
}

bool colors_near(const Color& a, const Color& b, double tol) {
  return near(a.r, b.r, tol) && near(a.g, b.g, tol) && near(a.b, b.b, tol) && near(a.a, b.a, tol);
}

std::string color_text(const Color& c) {
  return fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a);
}

}  // namespace engine
