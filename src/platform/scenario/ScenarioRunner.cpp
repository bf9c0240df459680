/*
 * Runs a script line by line: each line is split into a command, looked up in the table and handed
 * to its handler, which calls back into the runner to step frames, resolve references, convert
 * values and record expectations. A failed expectation is counted and the script goes on, while a
 * ScriptError ends the run at that line. Script time moves in whole frames of the current length.
 * References and values share one path, so a word that is no boolean or number is looked up as an
 * object.
 */
#include "platform/scenario/ScenarioRunner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Splits "Type.field[3]" into its parts; index -1 when absent.
struct MemberRef {
  std::string type, member;
  int index = -1;
};

// For "Door.parts[3]" this gives type Door, member parts and index 3. The first dot separates the
// two names, and both sides must be non-empty.
MemberRef split_member(std::string_view text) {
  MemberRef ref;
  const auto dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) {
    throw ScriptError("expected Type.name, got '" + std::string(text) + "'");
  }
  ref.type = std::string(text.substr(0, dot));
  std::string_view member = text.substr(dot + 1);
  if (const auto open = member.find('['); open != std::string_view::npos) {
    if (member.back() != ']') throw ScriptError("unclosed index in '" + std::string(text) + "'");
    double index = 0;
    // In "parts[3]" the bracket is at 5 and the size is 8, so one character from position 6 is
    // read. Negative and fractional indexes are refused, which leaves -1 free to mean no index.
    if (!parse_number(member.substr(open + 1, member.size() - open - 2), index) || index < 0 ||
        std::floor(index) != index) {
      throw ScriptError("bad index in '" + std::string(text) + "'");
    }
    ref.index = static_cast<int>(index);
    member = member.substr(0, open);
  }
  ref.member = std::string(member);
  return ref;
}

}  // namespace

Command parse_command_line(std::string_view line, int number) {
  Command cmd;
  cmd.line = number;
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      // `frames 3 # wait` ends at the hash, but `call #Enemy` keeps it as part of an argument. At
      // the start of a line a hash opens a comment whatever follows it.
      ++i;
    } else if (c == '#' && (tokens.empty() || i + 1 == line.size() || line[i + 1] == ' ' ||
                            line[i + 1] == '\t')) {
      break;  // a comment; "#Tag" after a command is a reference
    } else if (c == '"') {
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character literally: \" puts a quote in the text, and \n
        // gives the letter n, not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          t.text += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          t.text += line[i++];
        }
      }
      if (!closed) throw ScriptError("unclosed quote");
      tokens.push_back(std::move(t));
    } else {
      // A bare word runs to the next blank, so a quote or hash inside it is kept as text.
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        t.text += line[i++];
      tokens.push_back(std::move(t));
    }
  }
  if (tokens.empty()) return cmd;
  if (tokens[0].quoted) throw ScriptError("a line starts with a command name");
  cmd.name = tokens[0].text;
  std::size_t first_arg = 1;
  // "expect KIND" and "dump KIND" name their kind as part of the command.
  if ((cmd.name == "expect" || cmd.name == "dump") && tokens.size() > 1 && !tokens[1].quoted) {
    // `expect log "x"` becomes the name "expect log" with one argument, which is how the table
    // lists it. A quoted second word stays an argument.
    cmd.name += " " + tokens[1].text;
    first_arg = 2;
  }
  cmd.args.assign(tokens.begin() + static_cast<std::ptrdiff_t>(first_arg), tokens.end());
  return cmd;
}

// ---- the runner ----

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, float fps, CommandTable commands)
    : engine_(engine),
      out_(out),
      fps_(fps > 0 ? fps : 60.0f),
      commands_(std::move(commands)),
      log_mark_(Log::dropped() + Log::lines().size()) {}

int ScenarioRunner::run_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    out_ << path << ": cannot open the script\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  return run_text(text.str(), path);
}

// A script error returns 2 at once, even if expectations failed earlier. The failure count belongs
// to the runner and is not restarted here, so it adds up over several scripts.
int ScenarioRunner::run_text(std::string_view text, const std::string& name) {
  script_name_ = name;
  int number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    // Without a further newline, find gives npos and the minimum turns it into the text's end,
    // which also stops the loop below. Text that ends in a newline yields one last empty line,
    // which parses to an empty name.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    try {
      const Command cmd = parse_command_line(line, number);
      if (!cmd.name.empty()) run_command(cmd);
    } catch (const ScriptError& e) {
      out_ << name << ":" << number << ": script error: " << e.what() << "\n";
      return 2;
    }
    if (end == text.size()) break;
  }
  if (failures_ > 0) {
    out_ << name << ": " << failures_ << " expectation(s) failed\n";
    return 1;
  }
  return 0;
}

void ScenarioRunner::run_command(const Command& cmd) {
  const CommandTable::Entry* entry = commands_.find(cmd.name);
  if (entry == nullptr) throw ScriptError("unknown command '" + cmd.name + "'");
  try {
    // A ScriptError passes through unchanged, so its handler stands first. Another standard
    // exception becomes a ScriptError with the command's usage added, and run_text then reports
    // both kinds with the line number.
    entry->handler(*this, cmd);
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    throw ScriptError(cmd.name + ": " + e.what() + " (usage: " + entry->usage + ")");
  }
}

void ScenarioRunner::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The frame time is read anew on each turn, so a change of fps during a frame applies from the
    // next one.
    engine_.frame(frame_time());
    if (after_frame) after_frame();
  }
}

void ScenarioRunner::advance(double seconds) {
  if (seconds < 0) throw ScriptError("cannot advance by a negative time");
  // Rounds to the nearest whole frame: at 60 fps, 0.5 s is 30 frames, 0.01 s is 1 and 0.005 s is
  // none.
  run_frames(static_cast<int>(std::lround(seconds * fps_)));
}

void ScenarioRunner::set_fps(float fps) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(fps > 0 && fps <= 1000)) throw ScriptError("fps must be between 0 and 1000");
  fps_ = fps;
}

// Takes the first match in the scene's visiting order, skipping inactive objects and disabled or
// dead components. In the callback, returning false ends the walk and true continues it.
Component& ScenarioRunner::component_of_type(std::string_view type_name) {
  const TypeInfo& type = type_named(type_name);
  Component* found = nullptr;
  engine_.active_scene().for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return true;
    for (const auto& c : o.components()) {
      if (c->alive() && c->enabled() && type.is_instance(*c)) {
        found = c.get();
        return false;
      }
    }
    return true;
  });
  if (found != nullptr) return *found;
  // A manager that outlived its scene is reached through its static instance.
  if (const StaticInfo* s = type.static_field("instance")) {
    const Value v = s->get();
    if (auto* o = std::get_if<Object*>(&v); o && *o) {
      if (auto* c = dynamic_cast<Component*>(*o)) return *c;
    }
  }
  throw ScriptError("no active " + std::string(type_name) + " in the scene");
}

// The first character picks the lookup: / a path, # a tag, % a component type's object, @ what a
// component's field holds. Failure throws, so callers get a real object and need no null test.
Object& ScenarioRunner::resolve_any(const Token& ref) {
  const std::string& t = ref.text;
  if (ref.quoted || t.size() < 2) throw ScriptError("bad reference '" + t + "'");
  Scene& scene = engine_.active_scene();
  GameObject* found = nullptr;
  switch (t[0]) {
    case '/':
      found = scene.find_path(t);
      break;
    case '#':
      found = scene.find_with_tag(std::string_view(t).substr(1));
      break;
    case '%':
      found = &component_of_type(std::string_view(t).substr(1)).game_object();
      break;
    case '@': {
      const MemberRef m = split_member(std::string_view(t).substr(1));
      Component& c = component_of_type(m.type);
      const FieldInfo* f = c.type_info()->field(m.member);
      if (f == nullptr) throw ScriptError(m.type + " has no field '" + m.member + "'");
      Object* held = f->object_at(c, m.index);
      if (held == nullptr) throw ScriptError(t + " holds nothing");
      // Returned directly because a field may hold an object that is not a GameObject, which
      // `found` could not carry.
      return *held;
    }
    default:
      throw ScriptError("a reference starts with /, #, % or @: '" + t + "'");
  }
  if (found == nullptr) throw ScriptError("no object for '" + t + "'");
  return *found;
}

GameObject& ScenarioRunner::resolve(const Token& ref) {
  Object& o = resolve_any(ref);
  if (auto* g = dynamic_cast<GameObject*>(&o)) return *g;
  throw ScriptError("'" + ref.text + "' is not a scene object");
}

// Quoted text is taken first, so "true" and "12" in quotes stay strings.
Value ScenarioRunner::value(const Token& token) {
  if (token.quoted) return token.text;
  if (token.text == "true") return true;
  if (token.text == "false") return false;
  double d = 0;
  if (parse_number(token.text, d)) {
    // The spelling decides the type: 5 is an int, while 5.0 and 1e3 are floats. A whole number
    // beyond 32 bits, such as 3000000000, also becomes a float.
    const bool integral = token.text.find_first_of(".eE") == std::string::npos;
    if (integral && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
    return static_cast<float>(d);
  }
  return &resolve_any(token);
}

void ScenarioRunner::expect(const Command& cmd, bool held, const std::string& expected,
                            const std::string& found) {
  if (held) return;
  // Counting instead of throwing lets one run report every failed expectation it reaches.
  ++failures_;
  out_ << script_name_ << ":" << cmd.line << ": expected " << expected << ", found " << found
       << "\n";
}

}  // namespace engine
