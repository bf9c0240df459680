#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace engine {

class Engine;
class Component;
struct TypeInfo;

/// A script line that cannot run: unknown command, bad argument, reference that does not resolve.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One word of a script line; `quoted` when it was written in double quotes.
struct Token {
  std::string text;
  bool quoted = false;
};

/// One command of a script: its line number, its name and its arguments.
struct Command {
  int line = 0;
  std::string name;
  std::vector<Token> args;

  /// Argument `i`; throws ScriptError when missing.
  const Token& arg(std::size_t i) const;
  /// Argument `i` as a number; throws ScriptError.
  double number(std::size_t i) const;
  /// Argument `i` as true/false (also on/off); throws ScriptError.
  bool boolean(std::size_t i) const;
  /// The tolerance given as a trailing "~TOL" argument at or after `i`, or `fallback`.
  double tolerance(std::size_t i, double fallback) const;
  /// Arguments `from` .. `from + 3` as a colour (R G B A); throws ScriptError.
  Color color(std::size_t from) const;
};

/// What a command may ask of the script runner that plays it. Subsystems write their commands
/// against this, so that none of them depends on the runner.
class CommandContext {
 public:
  virtual ~CommandContext() = default;
  /// The engine being driven.
  virtual Engine& engine() = 0;
  /// Where messages and dumps go.
  virtual std::ostream& out() = 0;
  /// Runs `n` frames of one real frame time each.
  virtual void run_frames(int n) = 0;
  /// Runs frames covering `seconds` of real time.
  virtual void advance(double seconds) = 0;
  /// Sets the frame rate of later frames.
  virtual void set_fps(float fps) = 0;
  /// The object a REF names (/Path, #Tag, %Type, @Type.field[i]); throws ScriptError.
  virtual GameObject& resolve(const Token& ref) = 0;
  /// An object or asset a REF names, including assets held in @Type.field[i]; throws ScriptError.
  virtual Object& resolve_any(const Token& ref) = 0;
  /// The first active component of a registered type, or the one its static `instance` holds.
  virtual Component& component_of_type(std::string_view type_name) = 0;
  /// A script value: number, true/false, "text" or a REF.
  virtual Value value(const Token& token) = 0;
  /// Records an expect: on failure reports the line, what was expected and what was found.
  virtual void expect(const Command& cmd, bool held, const std::string& expected,
                      const std::string& found) = 0;
  /// Number (counting dropped lines) of the first log line not yet matched by `expect log`.
  virtual std::size_t& log_mark() = 0;
};

/// A command's action.
using CommandHandler = std::function<void(CommandContext&, const Command&)>;

/// The commands a runner knows, by name ("drive", or "expect banner" for an expect kind).
class CommandTable {
 public:
  /// A command's usage line and action.
  struct Entry {
    std::string usage;
    CommandHandler handler;
  };

  /// Adds a command; throws std::logic_error when the name is taken, since two subsystems
  /// claiming one name would make scripts depend on the order they were asked in.
  void add(std::string name, std::string usage, CommandHandler handler);
  /// The command named `name`, or nullptr.
  const Entry* find(std::string_view name) const;
  /// Every command, by name.
  const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

/// The registered component type named `name`; throws ScriptError.
const TypeInfo& type_named(std::string_view name);

/// The object's component of type T; throws ScriptError naming `what` when it has none.
template <typename T>
T& component_on(GameObject& o, const char* what) {
  if (T* t = o.get_component<T>()) return *t;
  throw ScriptError("'" + o.name() + "' has no " + what);
}

/// True when `a` and `b` differ by at most `tol`.
bool near(double a, double b, double tol);
/// True when every channel of `a` and `b` differs by at most `tol`.
bool colors_near(const Color& a, const Color& b, double tol);
/// "R G B A", as scripts write a colour.
std::string color_text(const Color& c);
/// Parses a whole finite number; false for anything else.
bool parse_number(std::string_view text, double& out);

}  // namespace engine
