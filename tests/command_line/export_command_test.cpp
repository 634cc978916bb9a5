#include "command_line/export_command.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/station_log/station_entry.hpp"
#include "contest/station_log/station_names.hpp"
#include "support/fresh_directory.hpp"
#include "support/planted_files.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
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

void put_log(const testing_support::ScriptedMachine& machine) {
  machine.write_file("ZEPRAN.CNF", contest::station_config());
  machine.write_file("QTHREC.REC", contest::log_of(contest::kExchangeLog));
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

TEST(ExportCommand, TheLinesOfSomeRefusals) {
  const auto four_letter_home = testing_support::config_image(
      {"Ann", "SM0XYZ", "", "JO89", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  const struct {
    std::string config;
    std::string log;
    std::vector<std::string_view> args;
    const char* err;
  } refusals[] = {
      {four_letter_home,
       contest::log_of(contest::kExchangeLog),
       {"adif", "--date", "2026-09-05"},
       "zepran export: no station call or six-character locator in ZEPRAN.CNF\n"},
      {contest::station_config(),
       contest::log_of(contest::kExchangeLog),
       {"edi", "--date", "2026-09-05", "--band", "144x"},
       "zepran export: unknown band: 144x MHz\n"},
      {contest::station_config(),
       contest::log_of(contest::kExchangeLog),
       {"edi", "--date", "2026-09-05", "--band", "14"},
       "zepran export: EDI holds one band of 50 MHz and up, not 14 MHz\n"},
      {contest::station_config(),
       "",
       {"adif", "--date", "2026-09-05"},
       "zepran export: the log QTHREC.REC holds no QSO\n"},
  };
  for (const auto& c : refusals) {
    testing_support::ScriptedMachine refused;
    refused.write_file("ZEPRAN.CNF", c.config);
    refused.write_file("QTHREC.REC", c.log);
    EXPECT_EQ(export_with(refused, c.args).err, c.err);
  }
  // A station folder's export holds the whole station or is not made.
  testing_support::ScriptedMachine unreadable_station;
  put_log(unreadable_station);
  unreadable_station.write_file("QTHREC.NET", "not a station log\n");
  EXPECT_EQ(export_with(unreadable_station, {"adif", "--date", "2026-09-05"}).err,
            "zepran export: QTHREC.NET cannot be read\n");

  // A QSO without a call is left out and counted; Cabrillo's file ends in .CBR.
  testing_support::ScriptedMachine without_call;
  without_call.write_file("ZEPRAN.CNF", contest::station_config());
  without_call.write_file(
      "QTHREC.REC",
      contest::log_of({{144, "", 12.00, "59    ", "59    ", "JO89XJ", "CW", ""},
                       {144, "SM5ABC", 12.10, "59    ", "59    ", "JO99BM", "CW", ""}}));
  const CommandRun counted = export_with(without_call, {"cabrillo", "--date", "2026-09-05"});
  EXPECT_EQ(counted.out.substr(0, counted.out.find(", score")),
            "260905.CBR: 1 QSOs, 1 left out (1 without call)");
  EXPECT_TRUE(without_call.files.exists("260905.CBR"));

  testing_support::ScriptedMachine machine;
  put_log(machine);
  EXPECT_EQ(export_with(machine, {"adif", "--date", "JUN93"}).err,
            "zepran export: not a date: JUN93 (YYYY-MM-DD)\n");
  EXPECT_EQ(export_with(machine, {"adif", "--date", "0000-01-01"}).err,
            "zepran export: not a date: 0000-01-01 (YYYY-MM-DD)\n");
  EXPECT_EQ(export_with(machine, {"adif", "--date", "2026-09-05", "--output", "QTHREC.REC"}).err,
            "zepran export: QTHREC.REC is a file of the program: choose another name\n");
  std::filesystem::create_directory(machine.dir / "260905.ADI");
  EXPECT_EQ(export_with(machine, {"adif", "--date", "2026-09-05"}).err,
            "zepran export: the file cannot be written: 260905.ADI (it is no regular file)\n");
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

TEST(ExportCommand, NoTargetButARegularFileOutsideTheProgramsOwnIsEverReplaced) {
  using testing_support::plant;
  using testing_support::Planted;
  const auto outside_dir = testing_support::fresh_directory("zepran-outside-");
  const auto outside = outside_dir / "KEPT.TXT";
  const struct {
    const char* what;
    std::string output;  // "FOLDER" stands for the log folder's name
    std::optional<Planted> planted{};
    std::string planted_as{};
  } cases[] = {
      {"a folder of the output's name", "260905.ADI", Planted::folder, "260905.ADI"},
      {"the root folder", "/"},
      {"the log folder", "."},
      {"an empty name", ""},
      {"a character device", "DEVICE", Planted::character_device, "DEVICE"},
      {"a pipe", "PIPE", Planted::fifo, "PIPE"},
      {"a link to a file outside", "OUT.ADI", Planted::link_to_outside, "OUT.ADI"},
      {"a planted work file", "OUT.ADI", Planted::link_to_outside, "OUT.ADI.NEW"},
      {"the log by its name", "QTHREC.REC"},
      {"the log by ./", "./QTHREC.REC"},
      {"the log by ../folder/", "../FOLDER/QTHREC.REC"},
      {"the log through a link", "LOG.ADI", Planted::link_to_log, "LOG.ADI"},
      {"the configuration", "ZEPRAN.CNF"},
      {"a work file of the log not made yet", "QTHREC.TMP"},
      {"a backup not made yet, in small letters", "qthrec.ba3"},
      {"the remembered answers", "ZEPRAN.EXP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(outside, std::ios::binary) << "outside";
    testing_support::ScriptedMachine machine;
    put_log(machine);
    if (c.planted && !plant(*c.planted, machine.files.path_of(c.planted_as), outside)) {
      continue;  // no device node without the right to make one
    }
    std::string output = c.output;
    if (const size_t at = output.find("FOLDER"); at != std::string::npos) {
      output.replace(at, 6, machine.dir.filename().string());
    }
    const testing_support::FolderImage before = testing_support::folder_image(machine.dir);
    const std::string option = "--output=" + output;
    const CommandRun run = export_with(machine, {"adif", "--date", "2026-09-05", option});
    expect_one_line_failure(run, c.what);
    EXPECT_EQ(testing_support::folder_image(machine.dir), before) << run.err;
    EXPECT_EQ(testing_support::file_bytes(outside), "outside");
  }
  std::filesystem::remove_all(outside_dir);
}

TEST(ExportCommand, ALogOrSideFileThatIsNoRegularFileIsRefusedAtOnceInOneLine) {
  using testing_support::plant;
  using testing_support::Planted;
  const struct {
    const char* name;
    Planted kind;
  } cases[] = {
      {"QTHREC.QID", Planted::fifo},
      {"QTHREC.QID", Planted::link_to_outside},  // to /dev/zero
      {"QTHREC.QID", Planted::folder},
      {"QTHREC.REC", Planted::fifo},
  };
  for (const auto& c : cases) {
    testing_support::ScriptedMachine machine;
    put_log(machine);
    std::filesystem::remove(machine.files.path_of(c.name));
    ASSERT_TRUE(plant(c.kind, machine.files.path_of(c.name), "/dev/zero"));
    const testing_support::FolderImage before = testing_support::folder_image(machine.dir);
    // A pipe read would wait for a writer for ever: this returns at once.
    const CommandRun run = export_with(machine, {"adif", "--date", "2026-09-05"});
    expect_one_line_failure(run, c.name);
    EXPECT_EQ(run.err,
              std::string("zepran export: ") + c.name + " is no regular file: nothing exported\n");
    EXPECT_EQ(testing_support::folder_image(machine.dir), before);
  }
}

TEST(ExportCommand, AHugeSparseSideFileCostsNoMoreThanAFullOne) {
  testing_support::ScriptedMachine machine;
  put_log(machine);
  machine.write_file("QTHREC.QID", "ZEPRQID1");
  // The size of 2.7 billion entries, none of them on the disk.
  std::filesystem::resize_file(machine.files.path_of("QTHREC.QID"), 100LL << 30);
  const CommandRun run = export_with(machine, {"adif", "--date", "2026-09-05"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(machine.files.exists("260905.ADI"));
}

TEST(ExportCommand, EachStepFailedInTurnKeepsTheOlderFileAndShowsNoSuccess) {
  using Fault = platform::ScriptedFileSystem::Fault;
  const std::vector<std::string_view> args = {"adif", "--date", "2026-09-05"};
  std::string whole;
  std::vector<std::string> steps;
  {
    testing_support::ScriptedMachine clean;
    put_log(clean);
    clean.write_file("260905.ADI", "older");
    clean.file_system.inject(Fault::fail, 0);
    ASSERT_EQ(export_with(clean, args).status, 0);
    whole = clean.read_file("260905.ADI");
    steps = clean.file_system.trace();
  }
  // Counted from 1, as the faults are.
  const auto step_number = [&steps](const char* step) {
    return std::ranges::find(steps, std::string(step)) - steps.begin() + 1;
  };
  const auto renamed = step_number("rename 260905.ADI.NEW 260905.ADI");
  const auto answers_renamed = step_number("rename ZEPRAN.EXP.NEW ZEPRAN.EXP");
  // The log is read for its QSOs, then again to match their identities to it.
  const auto matching_read = step_number("read QTHREC.QID") - 1;
  for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
    SCOPED_TRACE("failing " + steps[static_cast<size_t>(k - 1)]);
    testing_support::ScriptedMachine machine;
    put_log(machine);
    machine.write_file("260905.ADI", "older");
    machine.write_file("ZEPRAN.EXP", "FORMAT=EDI\r\n");
    machine.file_system.inject(Fault::fail, k);
    const CommandRun run = export_with(machine, args);
    EXPECT_TRUE(machine.file_system.fault_happened());
    EXPECT_FALSE(machine.files.exists("260905.ADI.NEW")) << "no work file left";
    EXPECT_FALSE(machine.files.exists("ZEPRAN.EXP.NEW")) << "no work file left";
    if (run.status == 0) {
      // Only a step that has a way round may fail unseen: the remembered
      // answers' defaults serve, the configuration is read when it cannot be
      // written, and without the QSOs' identities (the side file, or the log
      // read to match it) the date rule dates the QSOs.
      const std::string& step = steps[static_cast<size_t>(k - 1)];
      const bool matching_identities =
          step == "read QTHREC.QID" || (step == "read QTHREC.REC" && k == matching_read);
      EXPECT_TRUE(step == "read ZEPRAN.EXP" || step == "open ZEPRAN.CNF" || matching_identities)
          << step;
      EXPECT_EQ(machine.read_file("260905.ADI"), whole);
      continue;
    }
    expect_one_line_failure(run, steps[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(machine.read_file("260905.ADI"), k > renamed ? whole : "older");
    if (k <= answers_renamed) {
      EXPECT_EQ(machine.read_file("ZEPRAN.EXP"), "FORMAT=EDI\r\n");
    }
  }
}

TEST(ExportCommand, AStationsQsosStoredWithoutAMomentAreOfTheContestsDateInTheirOrder) {
  // A position's log begun before its side file: two QSOs the bucket holds
  // without a stored moment, the afternoon's heard first.
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", contest::station_config());
  std::string journal = "ZEPRNET1\n";
  uint64_t revision = 0;
  for (const auto& [call, time] : {std::pair{"OH1AA", 13.05}, std::pair{"SM5ABC", 9.30}}) {
    contest::StationEntry entry;
    entry.id = contest::new_qso_id();
    entry.origin = entry.editor = "A";
    entry.sequence = ++revision;
    entry.bytes = contest::encode_qso({144, call, time, "59001", "59002", "JO89XJ", "SSB", ""});
    journal += "got " + std::to_string(revision) + " " + contest::qso_key(entry.id) + " " +
               contest::value_line(entry) + "\n";
  }
  machine.write_file("QTHREC.NET", journal);
  const CommandRun run = export_with(machine, {"edi", "--date", "2026-09-05", "--output", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const size_t morning = run.out.find("260905;0930;SM5ABC;");
  const size_t afternoon = run.out.find("260905;1305;OH1AA;");
  ASSERT_NE(morning, std::string::npos) << run.out;
  ASSERT_NE(afternoon, std::string::npos) << run.out;
  EXPECT_LT(morning, afternoon);
}

TEST(CommandLine, HelpWinsVersionStandsAloneAndOptionsBelongToTheirCommand) {
  const auto parse = [](std::vector<std::string_view> args) { return parse_command_line(args); };
  EXPECT_EQ(parse({}).line.command, Command::screen);
  EXPECT_EQ(parse({"export", "edi", "--help"}).line.command, Command::help);
  EXPECT_EQ(parse({"--version", "--help"}).line.command, Command::help);
  EXPECT_EQ(parse({"--version"}).line.command, Command::version);
  EXPECT_FALSE(parse({"--version", "--bogus"}).ok());
  EXPECT_FALSE(parse({"export", "edi", "--version"}).ok());
  EXPECT_EQ(parse({"-h"}).line.command, Command::help);
  const auto taken_as_value = parse({"export", "cabrillo", "--section", "--output", "-"});
  EXPECT_EQ(taken_as_value.error, "option '--section' needs a value (TEXT)")
      << "an option is never another option's value";
  EXPECT_FALSE(parse({"--date", "2026-09-05"}).ok()) << "an export option without export";
  EXPECT_FALSE(parse({"export", "adif", "--date", "1", "--date", "2"}).ok()) << "given twice";
  // The fault alone: the program adds the one hint.
  EXPECT_EQ(parse({"help"}).error, "unknown command 'help'");
  EXPECT_EQ(parse({"-V"}).error, "unknown option '-V'") << "an option, not a command";
  EXPECT_EQ(parse({"export", "adif", "-o", "x"}).error, "unknown option '-o'");
  // An option without a value.
  EXPECT_TRUE(parse({"--station-log"}).line.station_log);
  EXPECT_FALSE(parse({"--rig", "2"}).line.station_log);
  EXPECT_EQ(parse({"--station-log=yes"}).error, "option '--station-log' takes no value");
  EXPECT_EQ(parse({"--station-log", "yes"}).error, "unexpected argument 'yes'");
  EXPECT_EQ(parse({"--station-log", "--station-log"}).error, "option '--station-log' given twice");
  EXPECT_EQ(parse({"export", "edi", "--station-log"}).error,
            "option '--station-log' is not an option of export");
  EXPECT_NE(usage_text().find("\n  --station-log                the contest menu's reports"),
            std::string::npos);
  const auto line = parse({"export", "Cabrillo", "--section=6H", "--output", "-"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(line.line.exports.format, contest::ExchangeFormat::cabrillo);
  EXPECT_EQ(line.line.exports.section, "6H");
  EXPECT_EQ(line.line.exports.output, "-");
}

TEST(CommandLine, TwoDashesEndTheOptions) {
  const auto parse = [](std::vector<std::string_view> args) { return parse_command_line(args); };
  const struct {
    std::vector<std::string_view> args;
    Command command;
    std::vector<std::string> operands;
    std::string error;
  } cases[] = {
      {{"--"}, Command::screen, {}, ""},
      {{"--rig", "2", "--"}, Command::screen, {}, ""},
      {{"export", "adif", "--output", "-", "--"}, Command::export_log, {}, ""},
      // Files and calls that look like options.
      {{"history", "import", "--", "--help", "-h.edi", "--version"},
       Command::history,
       {"--help", "-h.edi", "--version"},
       ""},
      {{"history", "lookup", "--history", "h.db", "--", "--"}, Command::history, {"--"}, ""},
      {{"history", "import", "a.edi", "--", "--rig"}, Command::history, {"a.edi", "--rig"}, ""},
      // Neither the program's screens nor export take operands.
      {{"--", "--rig"}, Command::screen, {}, "unexpected argument '--rig'"},
      {{"export", "edi", "--", "x"}, Command::export_log, {}, "unexpected argument 'x'"},
      {{"--", "--help"}, Command::screen, {}, "unexpected argument '--help'"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.args);
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_EQ(parsed.line.command, c.command);
    EXPECT_EQ(parsed.line.history.operands, c.operands);
  }
  EXPECT_EQ(parse({"history", "lookup", "--", "--history", "h.db"}).error,
            "history lookup needs one call")
      << "an option after -- is an operand";
}

}  // namespace
}  // namespace command_line
