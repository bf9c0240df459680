/*
 * Keeps log lines in one state shared by the whole process and echoes them to stderr unless quiet;
 * quiet affects only the echo.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  std::size_t dropped = 0;
  std::shared_ptr<spdlog::logger> out = make_logger();
  bool quiet = false;

  static std::shared_ptr<spdlog::logger> make_logger() {
    auto logger = std::make_shared<spdlog::logger>(
        "confetti", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("[%^%l%$] %v");
    return logger;
  }
};

LogState& state() {
  // Built on first use, so a line logged during static initialization elsewhere already finds it
  // ready.
  static LogState s;
  return s;
}

spdlog::level::level_enum to_spdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  if (s.lines.size() >= Log::kKeptLines) {
    // Let the older half go at once, so that a long session does not pay a shift per line.
    const std::size_t half = s.lines.size() / 2;
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(half));
    // With 100,000 lines kept, 50,000 go and the new line makes 50,001. A line's index plus
    // dropped() therefore stays the same until clear().
    s.dropped += half;
  }
  s.lines.push_back({level, std::string(text)});
  // The text goes in as an argument, not as the format, so braces inside it print as they are.
  if (!s.quiet) s.out->log(to_spdlog(level), "{}", text);
}

const std::vector<LogLine>& Log::lines() {
  return state().lines;
}

std::size_t Log::dropped() {
  return state().dropped;
}

void Log::clear() {
  // Reset together with the lines, so that counting starts again from 0.
  state().dropped = 0;
  state().lines.clear();
}

void Log::set_quiet(bool quiet) {
  state().quiet = quiet;
}

std::string_view Log::level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace engine
