#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One line written to the log, as tests and the scenario runner read it back.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// The game's log: info, warning and error lines to stderr, every line also kept for readers.
class Log {
 public:
  /// Writes one line at the given level.
  static void write(LogLevel level, std::string_view text);
  /// The kept lines: every line since the start of the run (or the last clear), up to the
  /// newest `kKeptLines`.
  static const std::vector<LogLine>& lines();
  /// How many of the oldest lines were let go to keep memory bounded in a long session.
  static std::size_t dropped();
  /// The most lines kept at once.
  static constexpr std::size_t kKeptLines = 100'000;
  /// Forgets the kept lines (a test or a new run starts from none).
  static void clear();
  /// Silences stderr output (lines are still kept); the runner's --quiet.
  static void set_quiet(bool quiet);
  /// Name of a level as printed ("info", "warning", "error").
  static std::string_view level_name(LogLevel level);
};

/// Writes an info line, formatted with fmt.
template <typename... Args>
void log_info(fmt::format_string<Args...> format, Args&&... args) {
  Log::write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
/// Writes a warning line, formatted with fmt.
template <typename... Args>
void log_warning(fmt::format_string<Args...> format, Args&&... args) {
  Log::write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
/// Writes an error line, formatted with fmt.
template <typename... Args>
void log_error(fmt::format_string<Args...> format, Args&&... args) {
  Log::write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
