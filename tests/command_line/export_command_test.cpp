#include "command_line/export_command.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <sstream>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "support/scripted_machine.hpp"

namespace shell {
namespace {

using namespace std::chrono;

constexpr sys_seconds kNow = sys_days{2026y / 9 / 6};

struct CommandRun {
  int status = 0;
  std::string out, err;
};

CommandRun export_with(testing_support::ScriptedMachine& machine,
                       std::vector<std::string_view> args) {
  args.insert(args.begin(), "export");
  const ParsedCommandLine parsed = parse_command_line(args);
  if (!parsed.ok()) return {1, "", parsed.error + "\n"};
  std::ostringstream out, err;
  const int status =
      run_export_command(parsed.line.exports, machine.files, machine.file_system, kNow, out, err);
  return {status, out.str(), err.str()};
}

void expect_one_line_failure(const CommandRun& run, const std::string& what) {
  EXPECT_EQ(run.status, 1) << what;
  EXPECT_EQ(run.out, "") << what;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
  EXPECT_FALSE(run.err.empty()) << what;
}

TEST(ExportCommand, EveryErrorIsOneLineOnStandardErrorAndStatusOne) {
  using contest::log_of;
  using contest::station_config;
  const auto no_call = testing_support::config_image(
      {"Ann", "", "", "JO89XJ", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  struct Case {
    const char* what;
    std::string config;
    std::optional<std::string> log;
    std::vector<std::string_view> args;
  };
  const std::vector<Case> cases = {
      {"no configuration", "", log_of(contest::kExchangeLog), {"edi", "--date", "2026-09-05"}},
      {"no station call", no_call, log_of(contest::kExchangeLog), {"edi", "--date=2026-09-05"}},
      {"no log", station_config(), std::nullopt, {"adif", "--date", "2026-09-05"}},
      {"a log with no QSO", station_config(), "", {"cabrillo", "--date", "2026-09-05"}},
      {"no date known", station_config(), log_of(contest::kExchangeLog), {"adif"}},
      {"not a date", station_config(), log_of(contest::kExchangeLog), {"adif", "--date", "JUN93"}},
      {"an unknown band",
       station_config(),
       log_of(contest::kExchangeLog),
       {"edi", "--date", "2026-09-05", "--band", "150"}},
      {"a band without QSOs",
       station_config(),
       log_of(contest::kExchangeLog),
       {"edi", "--date", "2026-09-05", "--band", "1296"}},
      {"several bands, none chosen",
       station_config(),
       log_of(contest::kExchangeLog),
       {"edi", "--date", "2026-09-05"}},
      {"an unknown format", station_config(), log_of(contest::kExchangeLog), {"edx"}},
      {"an unknown option",
       station_config(),
       log_of(contest::kExchangeLog),
       {"adif", "--dates", "2026-09-05"}},
      {"a missing value", station_config(), log_of(contest::kExchangeLog), {"adif", "--date"}},
      {"a file that cannot be written",
       station_config(),
       log_of(contest::kExchangeLog),
       {"adif", "--date", "2026-09-05", "--output", "no/such/folder/x.adi"}},
  };
  for (const auto& c : cases) {
    testing_support::ScriptedMachine machine;
    if (!c.config.empty()) machine.write_file("ZEPRAN.CNF", c.config);
    if (c.log) machine.write_file("QTHREC.REC", *c.log);
    expect_one_line_failure(export_with(machine, c.args), c.what);
  }
}

TEST(ExportCommand, WritesTheFileAndRemembersTheAnswersForTheNextRun) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", contest::station_config());
  machine.write_file("QTHREC.REC", contest::log_of(contest::kExchangeLog));
  const CommandRun first =
      export_with(machine, {"edi", "--date", "05.09.2026", "--band", "144", "--contest", "NAC"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out.substr(0, first.out.find(':')), "260905-144.EDI");
  EXPECT_TRUE(machine.read_file("260905-144.EDI").starts_with("[REG1TEST;1]\r\nTName=NAC\r\n"));
  EXPECT_NE(machine.read_file("ZEPRAN.EXP").find("DATE=2026-09-05\r\n"), std::string::npos);

  // The remembered date and band, with an option over them; the file only on stdout.
  const CommandRun second = export_with(machine, {"edi", "--contest", "NAC 2", "--output", "-"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(second.out.starts_with("[REG1TEST;1]\r\nTName=NAC 2\r\n")) << second.out;
  EXPECT_TRUE(second.out.ends_with("[END;ZEPRAN 4.2]\r\n"));
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << "the result line";
}

TEST(CommandLine, HelpWinsVersionStandsAloneAndOptionsBelongToTheirCommand) {
  const auto parse = [](std::vector<std::string_view> args) { return parse_command_line(args); };
  EXPECT_EQ(parse({}).line.command, Command::screen);
  EXPECT_EQ(parse({"export", "edi", "--help"}).line.command, Command::help);
  EXPECT_EQ(parse({"--version", "--help"}).line.command, Command::help);
  EXPECT_EQ(parse({"--version"}).line.command, Command::version);
  EXPECT_FALSE(parse({"--version", "--bogus"}).ok());
  EXPECT_FALSE(parse({"export", "edi", "--version"}).ok());
  EXPECT_FALSE(parse({"--date", "2026-09-05"}).ok()) << "an export option without export";
  EXPECT_FALSE(parse({"export", "adif", "--date", "1", "--date", "2"}).ok()) << "given twice";
  // The fault alone: the program adds the one hint.
  EXPECT_EQ(parse({"help"}).error, "unknown command 'help'");
  EXPECT_EQ(parse({"-V"}).error, "unknown option '-V'") << "an option, not a command";
  EXPECT_EQ(parse({"export", "adif", "-o", "x"}).error, "unknown option '-o'");
  const auto line = parse({"export", "Cabrillo", "--section=6H", "--output", "-"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(line.line.exports.format, contest::ExchangeFormat::cabrillo);
  EXPECT_EQ(line.line.exports.section, "6H");
  EXPECT_EQ(line.line.exports.output, "-");
}

}  // namespace
}  // namespace shell
