// The runner's commands for the preference store: write a value, list them, check one.
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "platform/scenario/CoreCommands.h"

namespace engine {
namespace {

using R = CommandContext;

void prefs_write(R& r, const Command& c) {
  const std::string& kind = c.arg(0).text;
  const std::string& key = c.arg(1).text;
  if (kind == "int") {
    const double v = c.number(2);
    // The value is still a double here, which holds every 32-bit integer exactly, so the range is
    // tested before the cast: 1.5 and 2147483648 are both refused.
    if (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX)
      throw ScriptError("not a 32-bit integer");
    prefs(r.engine()).set_int(key, static_cast<int>(v));
  } else if (kind == "string") {
    // An unquoted 5 or true is refused, so the script shows plainly that text is being stored.
    if (!c.arg(2).quoted) throw ScriptError("a string value is written in quotes");
    prefs(r.engine()).set_string(key, c.arg(2).text);
  } else {
    throw ScriptError("prefs int KEY N or prefs string KEY \"TEXT\"");
  }
}

// Searches the listed entries, which lets the caller tell an absent key from one that holds 0. The
// result is a copy, so it does not depend on the list afterwards.
std::optional<PrefEntry> stored(Prefs& prefs, const std::string& key) {
  for (PrefEntry& e : prefs.entries()) {
    if (e.key == key) return e;
  }
  return std::nullopt;
}

std::string value_text(const PrefEntry& e) {
  if (auto* i = std::get_if<int>(&e.value)) return std::to_string(*i);
  return "\"" + std::get<std::string>(e.value) + "\"";
}

// An absent key reads as 0, so `expect prefs KEY 0` holds for it too.
void expect_prefs(R& r, const Command& c) {
  const std::string& key = c.arg(0).text;
  const Token& want = c.arg(1);
  const std::optional<PrefEntry> e = stored(prefs(r.engine()), key);
  bool held = false;
  if (want.quoted) {
    const auto* s = e ? std::get_if<std::string>(&e->value) : nullptr;
    // The stored type must match as well as the value: "5" in quotes does not match a stored
    // integer 5.
    held = s != nullptr && *s == want.text;
  } else if (want.text == "absent") {
    // Without quotes, absent is a keyword; with quotes it was handled above as ordinary text.
    held = !e;
  } else {
    const double n = c.number(1);
    const auto* i = e ? std::get_if<int>(&e->value) : nullptr;
    // A key that holds a string fails here even for 0, since the zero default applies just to a
    // missing key. The stored integer is compared as a double, so expecting 2.5 fails against 2.
    held = i ? *i == n : (!e && n == 0);
  }
  r.expect(c, held, key + " = " + (want.quoted ? "\"" + want.text + "\"" : want.text),
           e ? value_text(*e) : "absent");
}

void dump_prefs(R& r) {
  for (const PrefEntry& e : prefs(r.engine()).entries())
    r.out() << e.key << " = " << value_text(e) << "\n";
}

}  // namespace

void register_prefs_commands(CommandTable& table) {
  table.add("prefs", "prefs int KEY N | prefs string KEY \"TEXT\"", prefs_write);
  table.add("dump prefs", "dump prefs", [](R& r, const Command&) { dump_prefs(r); });
  table.add("expect prefs", "expect prefs KEY N|\"TEXT\"|absent", expect_prefs);
}

}  // namespace engine
