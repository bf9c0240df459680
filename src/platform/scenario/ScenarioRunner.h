#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/Commands.h"
#include "platform/scenario/EngineCommands.h"

namespace engine {

/// Plays scenario scripts against the running engine: one command per line, `#` comments.
class ScenarioRunner : public CommandContext {
 public:
  /// Frames advance at `fps` real frames per second unless the script says otherwise; the
  /// script may use the commands of `commands` (the engine's own unless given).
  ScenarioRunner(Engine& engine, std::ostream& out, float fps = 60.0f,
                 CommandTable commands = engine_commands());

  /// Runs a script file; 0 when every expect held, 1 when one failed, 2 on a script error.
  int run_file(const std::string& path);
  /// Runs script text; `name` is used in messages.
  int run_text(std::string_view text, const std::string& name);
  /// The commands this runner knows.
  const CommandTable& commands() const { return commands_; }

  Engine& engine() override { return engine_; }
  std::ostream& out() override { return out_; }
  void run_frames(int n) override;
  void advance(double seconds) override;
  void set_fps(float fps) override;
  GameObject& resolve(const Token& ref) override;
  Object& resolve_any(const Token& ref) override;
  Component& component_of_type(std::string_view type_name) override;
  Value value(const Token& token) override;
  void expect(const Command& cmd, bool held, const std::string& expected,
              const std::string& found) override;
  std::size_t& log_mark() override { return log_mark_; }

  /// The real seconds of one frame.
  float frame_time() const { return 1.0f / fps_; }
  /// Runs after every frame the runner steps (the desktop draws here); may be empty.
  std::function<void()> after_frame;

 private:
  void run_command(const Command& cmd);

  Engine& engine_;
  std::ostream& out_;
  float fps_;
  CommandTable commands_;
  int failures_ = 0;
  std::size_t log_mark_ = 0;
  std::string script_name_;
};

/// Splits one script line into a command (empty name for a blank or comment line).
Command parse_command_line(std::string_view line, int number);

}  // namespace engine
