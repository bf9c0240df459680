#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

class Engine;
class GameObject;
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
};

/// Plays scenario scripts against the running engine: one command per line, `#` comments.
class ScenarioRunner {
 public:
  /// A command's action.
  using Handler = std::function<void(ScenarioRunner&, const Command&)>;

  /// Registers a command under `name` ("drive", or "expect banner" for an expect kind).
  static void add_command(std::string name, std::string usage, Handler handler);
  /// Every registered command, by name.
  static const std::map<std::string, std::pair<std::string, Handler>>& commands();

  /// Frames advance at `fps` real frames per second unless the script says otherwise.
  explicit ScenarioRunner(Engine& engine, std::ostream& out, float fps = 60.0f);

  /// Runs a script file; 0 when every expect held, 1 when one failed, 2 on a script error.
  int run_file(const std::string& path);
  /// Runs script text; `name` is used in messages.
  int run_text(std::string_view text, const std::string& name);

  // ---- for command handlers ----
  /// The engine being driven.
  Engine& engine() { return engine_; }
  /// Where messages and dumps go.
  std::ostream& out() { return out_; }
  /// Runs `n` frames of one real frame time each.
  void run_frames(int n);
  /// Runs frames covering `seconds` of real time.
  void advance(double seconds);
  /// The real seconds of one frame.
  float frame_time() const { return 1.0f / fps_; }
  /// Sets the frame rate of later frames.
  void set_fps(float fps);
  /// The object a REF names (/Path, #Tag, %Type, @Type.field[i]); throws ScriptError.
  GameObject& resolve(const Token& ref);
  /// An object or asset a REF names, including assets held in @Type.field[i]; throws ScriptError.
  Object& resolve_any(const Token& ref);
  /// The first active component of a registered type, or the one its static `instance` holds.
  Component& component_of_type(std::string_view type_name);
  /// The registered type named `name`; throws ScriptError.
  static const TypeInfo& type_named(std::string_view name);
  /// A script value: number, true/false, "text" or a REF.
  Value value(const Token& token);
  /// Records an expect: on failure prints the line, what was expected and what was found.
  void expect(const Command& cmd, bool held, const std::string& expected, const std::string& found);
  /// Runs after every frame the runner steps (the desktop draws here); may be empty.
  std::function<void()> after_frame;
  /// Number (counting dropped lines) of the first log line not yet matched by `expect log`.
  std::size_t& log_mark() { return log_mark_; }

 private:
  void run_command(const Command& cmd);

  Engine& engine_;
  std::ostream& out_;
  float fps_;
  int failures_ = 0;
  std::size_t log_mark_ = 0;
  std::string script_name_;
};

/// Splits one script line into a command (empty name for a blank or comment line).
Command parse_command_line(std::string_view line, int number);

}  // namespace engine
