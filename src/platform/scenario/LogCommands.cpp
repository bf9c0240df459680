// The runner's commands for the log: lines since the last match, and a dump of what is kept.
#include <ostream>

#include "platform/log/Log.h"
#include "platform/scenario/CoreCommands.h"

namespace engine {
namespace {

using R = CommandContext;

// The mark counts lines from the start of the log, dropped ones included, so it stays meaningful
// when old lines leave the store. The first match decides the result.
void expect_log(R& r, const Command& c, bool wanted) {
  const std::string& text = c.arg(0).text;
  const auto& lines = Log::lines();
  std::size_t& mark = r.log_mark();
  const std::size_t dropped = Log::dropped();
  // With mark 120 and 100 lines dropped, the search starts at index 20. A mark at or below the
  // dropped count starts at the oldest kept line, and the clamp keeps the index within the list.
  const std::size_t first = mark > dropped ? std::min(mark - dropped, lines.size()) : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (lines[i].text.find(text) == std::string::npos) continue;
    // Moving past the match makes the next `expect log` need a later line; `expect nolog` leaves
    // the mark alone.
    if (wanted) mark = dropped + i + 1;
    r.expect(c, wanted,
             wanted ? "a log line with \"" + text + "\"" : "no log line with \"" + text + "\"",
             wanted ? "it" : "\"" + lines[i].text + "\"");
    return;
  }
  r.expect(c, !wanted, "a log line with \"" + text + "\"", "none since the last expect log");
}

void dump_log(R& r) {
  for (const LogLine& l : Log::lines())
    r.out() << "[" << Log::level_name(l.level) << "] " << l.text << "\n";
}

}  // namespace

void register_log_commands(CommandTable& table) {
  table.add("expect log", "expect log \"TEXT\"",
            [](R& r, const Command& c) { expect_log(r, c, true); });
  table.add("expect nolog", "expect nolog \"TEXT\"",
            [](R& r, const Command& c) { expect_log(r, c, false); });
  table.add("dump log", "dump log", [](R& r, const Command&) { dump_log(r); });
}

}  // namespace engine
