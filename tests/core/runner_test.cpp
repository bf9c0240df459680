/*
 * Plays short scripts through ScenarioRunner and checks the exit code and the printed reason. The
 * table of scripts covers scripts that hold, expectations that fail and scripts that cannot be
 * carried out. The tests after it look at the parts a script leans on: the bounded log, the number
 * parser and the command table. The runner prints to a string stream, which is also shown when a
 * check fails.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "core/Probe.h"
#include "platform/scenario/ScenarioRunner.h"
#include "support/Harness.h"

namespace engine::test {
namespace {

// In the table, exit code 0 means that the script ran and its expectations held, 1 that an
// expectation failed, and 2 that the script itself could not be carried out.
struct Script {
  const char* label;
  const char* text;
  int exit_code;
  const char* output;  // part of what the runner prints
};

class Scripts : public ::testing::TestWithParam<Script> {};

TEST_P(Scripts, EndWithTheirExitCodeAndSayWhy) {
  const Script& s = GetParam();
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  Probe::journal.clear();
  std::ostringstream out;
  ScenarioRunner runner(h.engine(), out);
  // The second argument is the name that messages put before the line number, as in "t.scn:3".
  EXPECT_EQ(runner.run_text(s.text, "t.scn"), s.exit_code) << out.str();
  EXPECT_NE(out.str().find(s.output), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Runner, Scripts,
    ::testing::Values(
        Script{
            "all_hold",
            "load 0\nframes 1\npress /Canvas/Button\nexpect value Probe.counter 5\n"
            "expect active /Hidden\nexpect text /Canvas/Label \"Hello\"\nprefs string Policy \"\"\n"
            "expect prefs Policy \"\"\nexpect prefs Missing absent\nexpect prefs Missing 0\n"
            "set Probe.counter 2.0\ncall Probe.Bump\nexpect value Probe.counter 3\n"
            "expect value Probe.journal_size 7\nset Probe.journal_size 4\nexpect value "
            "Probe.journal_size 4\n"
            "expect scene \"Lifecycle\"\nexpect timescale 1\ndump scene\n",
            0, "+ A"},
        Script{"failed_expect", "load 0\nexpect inactive /A\nexpect text /Canvas/Label \"Bye\"\n",
               1, "t.scn:3: expected \"Bye\", found \"Hello\""},
        Script{"unknown_command", "load 0\n\n# comment\nfly away\n", 2,
               "t.scn:4: script error: unknown command 'fly'"},
        Script{"unknown_expect", "expect wings /A\n", 2, "unknown command 'expect wings'"},
        Script{"unresolvable_path", "load 0\nexpect active /Nowhere/Else\n", 2,
               "t.scn:2: script error: no object"},
        Script{"unresolvable_tag", "load 0\npress #NoTag\n", 2, "no object for '#NoTag'"},
        Script{"unknown_type", "load 0\ncall Ghost.Walk\n", 2, "no component type 'Ghost'"},
        Script{"unknown_method", "load 0\ncall Probe.Fly\n", 2, "no such method"},
        Script{"field_index_out_of_range", "load 0\nexpect active @Probe.other[3]\n", 2,
               "holds nothing"},
        Script{"wrong_argument_kind", "load 0\ncall Probe.Add \"five\"\n", 0, ""},
        Script{"bad_number", "advance soon\n", 2, "expected a number"},
        Script{"unclosed_quote", "expect log \"oops\n", 2, "unclosed quote"},
        Script{"missing_scene", "load 7\n", 2, "no scene with build index 7"},
        Script{"log_order",
               "load 0\ncall Probe.Add \"x\"\nexpect log \"expected an integer\"\n"
               "expect nolog \"expected an integer\"\n",
               0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(LogMemory, KeepsTheNewestLinesAndExpectLogStillFindsThem) {
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  std::ostringstream out;
  ScenarioRunner runner(h.engine(), out);
  // Ten lines more than the log keeps, so the oldest must be dropped. The runner was made before
  // them, and its place in the log has to stay right although lines vanish from the front.
  for (std::size_t i = 0; i < Log::kKeptLines + 10; ++i) Log::write(LogLevel::Info, "filler");
  log_info("the line that matters");
  EXPECT_LE(Log::lines().size(), Log::kKeptLines);
  EXPECT_GT(Log::dropped(), 0u);
  EXPECT_EQ(runner.run_text(
                "expect log \"the line that matters\"\nexpect nolog \"the line that matters\"\n",
                "t.scn"),
            0)
      << out.str();
}

// Script numbers are plain decimals, as from_chars reads them, whichever C++ library parses them.
TEST(ScriptNumbers, AreReadAsPlainFiniteDecimals) {
  const std::pair<const char*, double> good[] = {{"0", 0},        {"-2", -2},    {"1.5", 1.5},
                                                 {".25", 0.25},   {"-.5", -0.5}, {"1e3", 1000},
                                                 {"2.5E-1", 0.25}};
  for (const auto& [text, value] : good) {
    // None of the expected values is -1, so a result that was never written would show.
    double out = -1;
    EXPECT_TRUE(parse_number(text, out)) << text;
    EXPECT_DOUBLE_EQ(out, value) << text;
  }
  // The whole text must be one number: "1.5m" and "1 " start well but leave something over, and
  // "1e999" is well formed but too large for a double.
  for (const char* text : {"", "+1", " 1", "1 ", "1\t", "0x10", "inf", "-inf", "nan", "1e999",
                           "1.5m", "e5", "--1", "1,5"}) {
    double out = 0;
    EXPECT_FALSE(parse_number(text, out)) << '"' << text << '"';
  }
}

// Two subsystems claiming one name would make a script's meaning depend on their order.
TEST(CommandTable, RefusesASecondCommandOfTheSameName) {
  CommandTable table = engine_commands();
  EXPECT_THROW(table.add("teleport", "teleport", [](CommandContext&, const Command&) {}),
               std::logic_error);
  // The refused add must leave the first command in place.
  EXPECT_NE(table.find("teleport"), nullptr);
  EXPECT_EQ(table.find("no such command"), nullptr);
}

// A runner given a table of its own knows only those commands.
TEST(CommandTable, ARunnerPlaysOnlyTheCommandsItWasGiven) {
  Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  CommandTable table;
  int calls = 0;
  // The command holds calls by reference, so the counter has to outlive the runner that receives
  // the table.
  table.add("poke", "poke", [&](CommandContext&, const Command&) { ++calls; });
  std::ostringstream out;
  ScenarioRunner runner(h.engine(), out, 60.0f, std::move(table));
  EXPECT_EQ(runner.run_text("poke\npoke\n", "t.scn"), 0) << out.str();
  EXPECT_EQ(calls, 2);
  // The same runner plays a second text. "frames" is known to the engine's own table but not to
  // this one, so it is a script error.
  EXPECT_EQ(runner.run_text("frames 1\n", "t.scn"), 2);
  EXPECT_NE(out.str().find("unknown command 'frames'"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine::test
