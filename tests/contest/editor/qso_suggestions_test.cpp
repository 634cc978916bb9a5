// The editor's suggestions in a new QSO, the call panel and the call
// history's part in them, on the scripted machine.

#include "contest/editor/qso_suggestions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"
#include "support/history_lock.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using testing_support::trimmed;

constexpr sys_seconds kNow = sys_days{2026y / 9 / 5} + hours{12} + minutes{34} + seconds{56};

struct SuggestionSetup {
  std::optional<std::string> log{};  // QTHREC.REC before the run; kept with "n"
  std::optional<std::string> switch_file{};
  std::vector<HistoryEntry> history{};
  bool with_history = true;
  std::optional<std::string> history_bytes{};  // the database file as it is, instead
  sys_seconds now = kNow;
  station::Language language = 0;
  LogVariant variant = {2, false};  // VHF
};

// The editor with its sources over a fresh machine: a clock at kNow and a
// call history of its own.
struct SuggestingRun {
  explicit SuggestingRun(const std::string& keys, const SuggestionSetup& setup = {})
      : ui(machine.devices()) {
    machine.write_help_file("ZEPRANEN.HLP", "EN", 228);
    if (setup.log) machine.write_file(kLogName, *setup.log);
    if (setup.switch_file) machine.write_file(kSuggestionsFileName, *setup.switch_file);
    machine.clock.set(setup.now);
    if (setup.with_history) {
      const auto file = history_dir / "history.sqlite";
      if (setup.history_bytes) {
        std::filesystem::create_directories(history_dir);
        std::ofstream(file, std::ios::binary) << *setup.history_bytes;
      }
      history.emplace(file);
      if (!setup.history.empty()) history->learn(setup.history, HistorySource::call_list);
      std::promise<PartialCalls> calls;
      calls.set_value(PartialCalls(history->calls()));
      sources.history = &*history;
      sources.history_calls = calls.get_future().share();
    }
    tui::reset_window_stack(ui);
    ui.settings.language = setup.language;
    machine.keyboard.type(keys);
    ended = !testing_support::waits_for_key(
        [&] { edit_qso_log(ui, setup.variant, "JO89XJ", &sources); });
  }

  std::vector<QsoRecord> records() const { return records_in(machine.read_file(kLogName)); }
  std::string field(int row, int first = 25, int last = 32) const {
    return trimmed(machine.text(row, first, last));
  }
  std::string colours(int row, int first, int last) const {
    return machine.foregrounds(row).substr(first - 1, last - first + 1);
  }
  // A line of the panels' interiors, without the blanks around it.
  std::string panel_line(int row) const {
    const std::string line = trimmed(machine.text(row, 48, 78));
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
  }

  testing_support::ScriptedMachine machine;
  tui::Ui ui;
  testing_support::TemporaryFolder history_folder{"zepran-suggest-"};
  std::filesystem::path history_dir = history_folder.path();
  std::optional<CallHistory> history;
  EditorSources sources;
  bool ended = false;
};

constexpr const char* kKeepOldLog = "n";

const SuggestionSetup kHf = {.variant = {1, false}};

TEST(QsoSuggestions, PassedOverByEnterOrShownInAColourOfTheirOwn) {
  // Enter after the call takes the time and the sent report and stops at the
  // received report, whose usual one waits in light grey on the field colour.
  const SuggestingRun at_received("<Enter>sm5abc<Enter>", kHf);
  EXPECT_EQ(at_received.field(10), "12.34");
  EXPECT_EQ(at_received.field(11), "599") << "no serial in the log: the usual report alone";
  EXPECT_EQ(at_received.field(12), "599") << "the usual report received";
  EXPECT_EQ(at_received.colours(12, 25, 27), "777");
  EXPECT_EQ(at_received.machine.backgrounds(12).substr(24, 8), "44444444");
  EXPECT_EQ(at_received.machine.screen.screen_column(), 25) << "the cursor on the first column";
  // Up reaches a field passed over, its suggestion shown while it is read.
  const SuggestingRun at_time("<Enter>sm5abc<Enter><Up><Up>", kHf);
  EXPECT_EQ(at_time.field(10), "12.34");
  EXPECT_EQ(at_time.colours(10, 25, 29), "77777");

  const SuggestingRun done("<Enter>sm5abc<Enter>579<Enter>jo89ab<Enter>", kHf);
  EXPECT_EQ(done.records(),
            std::vector{stored({14, "SM5ABC", 12.34, "599   ", "579   ", "JO89AB", "CW", ""})});
  const SuggestingRun usual("<Enter>sm5abc<Enter><Enter>jo89ab<Enter>", kHf);
  EXPECT_EQ(usual.records()[0].rst_received, "599   ");
}

// Enter goes on to the next field that needs typing and stores the QSO
// after the last one when every field holds a value; a field without one
// takes the cursor, with the message of a wrong value.
TEST(QsoSuggestions, EnterStoresWhenEveryFieldHoldsAValue) {
  const std::string known = log_of({{144, "SM5ABC", 10.0, "599001", "599011", "JO89AA", "CW", ""}});
  const std::string full = log_of({{144, "G4ABC", 10.0, "599999", "599011", "IO91", "CW", ""}});
  const struct {
    const char* name;
    SuggestionSetup setup;
    const char* keys;  // after the old log is kept
    size_t stored;     // QSOs in the log afterwards
    int row;           // of the cursor afterwards; 0 while a message waits
    const char* message;
  } cases[] = {
      {"a known station: the call, its serial", {.log = known}, "sm5abc<Enter>12<Enter>", 2, 9, ""},
      {"an unknown one: and its locator",
       {.log = known},
       "dl1xyz<Enter>12<Enter>jo62<Enter>",
       2,
       9,
       ""},
      {"the locator missing", {.log = known}, "dl1xyz<Enter>12<Enter>", 1, 13, ""},
      {"a wrong locator", {.log = known}, "dl1xyz<Enter>12<Enter>jo6<Enter>", 1, 0, "*"},
      {"read again", {.log = known}, "dl1xyz<Enter>12<Enter>jo6<Enter> ", 1, 13, ""},
      {"a sent report that cannot be suggested", {.log = full}, "sm5abc<Enter>", 1, 11, ""},
      {"the notes row needs typing",
       {.log = known, .variant = {1, true}},
       "sm5abc<Enter>12<Enter>",
       1,
       15,
       ""},
      {"then Enter there stores",
       {.log = known, .variant = {1, true}},
       "sm5abc<Enter>12<Enter>nr 12<Enter>",
       2,
       9,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SuggestingRun run(std::string(kKeepOldLog) + "<Enter>" + c.keys, c.setup);
    EXPECT_EQ(run.records().size(), c.stored);
    if (c.row != 0) {
      EXPECT_EQ(run.machine.screen.screen_row(), c.row);
    }
    EXPECT_EQ(run.machine.message().empty(), *c.message == '\0') << run.machine.message();
  }
}

// The mode, last on the form, is reached with Down before the reports are
// typed: the sent report is taken at the store, in the mode typed.
TEST(QsoSuggestions, AModeChangedBeforeTheReportsDecidesThem) {
  const std::string known = log_of({{144, "SM5ABC", 10.0, "599001", "599011", "JO89AA", "CW", ""}});
  const SuggestingRun run(
      std::string(kKeepOldLog) + "<Enter>sm5abc<Enter><Down><Down>ssb<Enter>12<Enter>",
      {.log = known});
  ASSERT_EQ(run.records().size(), 2u);
  EXPECT_EQ(run.records()[1],
            stored({144, "SM5ABC", 12.34, "59002 ", "59012 ", "JO89AA", "SSB", ""}));
}

// F10's QSO is offered the mode's usual report without a serial and the
// locator, but no time.
TEST(QsoSuggestions, AnInsertedQsoIsOfferedAllButTheTimeAndTheSerial) {
  const std::string known = log_of({{144, "SM5ABC", 10.0, "599001", "599011", "JO89AA", "CW", ""}});
  const std::string inserted = std::string(kKeepOldLog) + "<Up><F10>y<Enter>sm5abc<Enter>";
  const SuggestingRun at_time(inserted, {.log = known});
  EXPECT_EQ(at_time.machine.text(5, 10, 24), "QSO number    2");
  EXPECT_EQ(at_time.machine.screen.screen_row(), 10) << "the time needs typing";
  EXPECT_EQ(at_time.field(10), "");
  EXPECT_EQ(at_time.field(11), "599");
  const SuggestingRun done(inserted + "1100<Enter>7<Enter>", {.log = known});
  ASSERT_EQ(done.records().size(), 2u);
  EXPECT_EQ(done.records()[1],
            stored({144, "SM5ABC", 11.0, "599   ", "599007", "JO89AA", "CW", ""}));
}

// With suggestions a new QSO begins at its call; Esc forgives a half-typed one there too.
TEST(QsoSuggestions, AfterAStoreOrAnEscTheCursorStandsInTheCall) {
  const SuggestingRun stored("<Enter>sm5abc<Enter>12<Enter>jo89ab<Enter>");
  EXPECT_EQ(stored.records().size(), 1u);
  EXPECT_EQ(stored.machine.screen.screen_row(), 9);
  EXPECT_EQ(stored.field(8), "144") << "the band kept";
  const SuggestingRun forgiven("<Enter>sm5abc<Enter>12<Esc>");
  EXPECT_FALSE(forgiven.ended);
  EXPECT_EQ(forgiven.machine.screen.screen_row(), 9);
  EXPECT_EQ(forgiven.field(9), "");
  EXPECT_EQ(forgiven.field(12), "") << "what was typed is gone";
  EXPECT_TRUE(forgiven.records().empty());
  EXPECT_EQ(forgiven.colours(10, 25, 29), "77777") << "the time waits as a suggestion";
  EXPECT_TRUE(SuggestingRun("<Enter>sm5abc<Enter>12<Esc><Esc>").ended);
  const SuggestingRun up("<Enter>sm5abc<Enter>12<Enter>jo89ab<Enter><Up>");
  EXPECT_EQ(up.machine.screen.screen_row(), 8) << "Up reaches the band";
}

// A short number typed as the received report is the serial received, once the log sends serials.
TEST(QsoSuggestions, DigitsReceivedAreTheSerialAfterTheUsualReport) {
  const std::string with_serials =
      log_of({{144, "G4ABC", 10.0, "59 004", "59 011", "IO91", "SSB", ""}});
  const struct {
    const char* name;
    SuggestionSetup setup;
    const char* keys;  // from the band on, up to the received report
    const char* received;
  } cases[] = {
      {"a log with serials", {.log = with_serials}, "<Enter>sm5abc<Enter>12", "59012 "},
      {"the first QSO of a VHF contest", {}, "<Enter>sm5abc<Enter>7", "599007"},
      {"the first QSO of an HF contest", kHf, "<Enter>sm5abc<Enter>7", "7     "},
      {"a report typed in full", {.log = with_serials}, "<Enter>sm5abc<Enter>57014", "57014 "},
      {"the usual report typed is a serial",
       {.log = with_serials},
       "<Enter>sm5abc<Enter>59",
       "59059 "},
      {"letters in capitals", {.log = with_serials}, "<Enter>sm5abc<Enter>55a", "55A   "},
      {"suggestions off: as typed",
       {.log = with_serials},
       "<Enter>sm5abc<F2><Enter>1200<Enter>59004<Enter>12",
       "12    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string keep = c.setup.log ? kKeepOldLog : "";
    // Off, the mode too is typed (here with Enter, keeping it).
    const std::string mode = std::string(c.name).starts_with("suggestions off") ? "<Enter>" : "";
    const SuggestingRun run(keep + c.keys + "<Enter>jo89ab<Enter>" + mode, c.setup);
    ASSERT_FALSE(run.records().empty());
    EXPECT_EQ(run.records().back().rst_received, c.received);
  }
}

// The first QSO of a VHF, UHF or SHF contest is offered serial 001; HF and
// the free-format contest (HF with the notes row) wait for the first serial typed.
TEST(QsoSuggestions, TheFirstSerialDependsOnTheContestsClass) {
  const struct {
    LogVariant variant;
    const char* suggested;
  } cases[] = {{{1, true}, "599"},     {{1, false}, "599"},    {{2, false}, "599001"},
               {{3, false}, "599001"}, {{4, false}, "599001"}, {{5, true}, "599"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const SuggestingRun run("<Enter>sm5abc<Enter>", {.variant = c.variant});
    EXPECT_EQ(run.field(11), c.suggested);
  }
  const std::string without_serials =
      log_of({{144, "G4ABC", 10.0, "599   ", "599   ", "IO91", "CW", ""}});
  const SuggestingRun later(std::string(kKeepOldLog) + "<Enter>sm5abc<Enter>",
                            {.log = without_serials});
  EXPECT_EQ(later.field(11), "599") << "a VHF log that has sent none goes on without";
}

TEST(QsoSuggestions, TypingReplacesTheSuggestion) {
  const std::string to_time = "<Enter>sm5abc<Enter><Up><Up>";
  const SuggestingRun typing(to_time + "1", kHf);
  EXPECT_EQ(typing.field(10), "1");
  EXPECT_EQ(typing.colours(10, 25, 25), "E") << "typed in the text colour";
  const SuggestingRun back(to_time + "1<BS>", kHf);
  EXPECT_EQ(back.field(10), "12.34") << "an empty field shows it again";
  const SuggestingRun taken(to_time + "0915<Enter>5<Enter>jo89<Enter>", kHf);
  EXPECT_EQ(taken.records(),
            std::vector{stored({14, "SM5ABC", 9.15, "599   ", "5     ", "JO89", "CW", ""})});
}

// Every file stays as it was: a QSO taken from suggestions is the QSO typed in full.
TEST(QsoSuggestions, AQsoStoredFromSuggestionsIsByteForByteTheQsoTypedByHand) {
  const std::string log = log_of({{144, "SM5ABC/P", 12.0, "599007", "599003", "JO99BB", "CW", ""},
                                  {432, "DL1XYZ", 12.1, "599002", "599001", "JO62QM", "CW", ""}});
  const SuggestingRun suggested(std::string(kKeepOldLog) + "144<Enter>sm5abc/p<Enter>8<Enter>",
                                {.log = log});
  testing_support::ScriptedMachine by_hand;
  tui::Ui ui(by_hand.devices());
  tui::reset_window_stack(ui);
  by_hand.write_file(kLogName, log);
  by_hand.keyboard.type(
      std::string(kKeepOldLog) +
      "144<Enter>sm5abc/p<Enter>1234<Enter>599008<Enter>599008<Enter>jo99bb<Enter>cw<Enter>");
  testing_support::waits_for_key([&] { edit_qso_log(ui, {2, false}, "JO89XJ"); });
  EXPECT_EQ(suggested.records().size(), 3u);
  EXPECT_EQ(suggested.machine.read_file(kLogName), by_hand.read_file(kLogName));
}

// The next serial on the amateur band of the QSO, as the sent report suggests it.
TEST(QsoSuggestions, TheSentReportCarriesTheBandsNextSerial) {
  const auto qso = [](uint16_t band, const char* sent, const char* mode = "CW") {
    return QsoRecord{band, "G4ABC", 10.0, sent, "599   ", "IO91", mode, ""};
  };
  const struct {
    const char* name;
    std::vector<QsoRecord> log;
    const char* band;  // typed into the new QSO
    const char* suggested;
  } cases[] = {
      {"no serials in the log", {qso(144, "599   "), qso(432, "599   ")}, "144", "599"},
      {"the highest on the band plus one",
       {qso(144, "599004"), qso(145, "599 12"), qso(432, "599020"), qso(144, "599007")},
       "146",
       "599013"},
      {"a band without serials when another has them", {qso(144, "599004")}, "432", "599001"},
      {"SSB's usual report", {qso(432, "59 001", "SSB")}, "432", "59002"},
      {"after 999 SSB still fits", {qso(144, "59999", "SSB")}, "144", "591000"},
      {"after 999 CW does not fit: nothing", {qso(144, "599999")}, "144", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SuggestingRun run(std::string(kKeepOldLog) + c.band + "<Enter>x1x<Enter>",
                            {.log = log_of(c.log)});
    EXPECT_EQ(run.field(11), c.suggested);
  }
}

TEST(QsoSuggestions, ADeletedQsoGivesItsSerialBack) {
  const std::string log = log_of({{144, "G4ABC", 10.0, "599001", "", "IO91", "CW", ""},
                                  {144, "G4ABD", 10.1, "599002", "", "IO91", "CW", ""}});
  const SuggestingRun run(std::string(kKeepOldLog) +
                              "<Up><F9>y<Down><Down><Down><Down><Down><Down><Down>" +
                              "<Enter>x1x<Enter>",
                          {.log = log});
  EXPECT_EQ(run.records().size(), 1u);
  EXPECT_EQ(run.field(11), "599002");
}

TEST(QsoSuggestions, TheLocatorOfTheLogThenOfTheHistory) {
  const std::string log = log_of({{432, "SM5ABC", 10.0, "59", "59", "JO89AA", "SSB", ""},
                                  {432, "SM5ABC/P", 10.1, "59", "59", "JO99BB", "SSB", ""}});
  const std::vector<HistoryEntry> history = {
      {"SM5ABC", "JO79CC", year(2025) / 6 / 1, "2m"},
      {"DL1XYZ", "JO62QM", year(2025) / 6 / 1, "2m"},
      {"DL1XYZ", "JO62QN", year(2019) / 6 / 1, "2m"},
      {"G4OLD", "IO91AA", year(2019) / 6 / 1, "2m"},
  };
  const struct {
    const char* call;
    const char* suggested;
    std::vector<std::string> panel;
  } cases[] = {
      {"sm5abc",
       "JO89AA",
       {"SM5ABC known at         F2 on", "JO89AA 2026-09-05 log", "JO99BB 2026-09-05 log", ""}},
      {"sm5abc/p",
       "JO99BB",
       {"SM5ABC/P known at       F2 on", "JO99BB 2026-09-05 log", "home JO89AA 2026-09-05 log",
        ""}},
      {"sm5abc/m",
       "",
       {"SM5ABC/M known at       F2 on", "JO99BB 2026-09-05 log", "home JO89AA 2026-09-05 log",
        ""}},
      {"dl1xyz",
       "JO62QM",
       {"DL1XYZ known at         F2 on", "JO62QM 2025-06-01 hist", "JO62QN 2019-06-01 hist >5 yr",
        ""}},
      {"g4old", "", {"G4OLD known at          F2 on", "IO91AA 2019-06-01 hist >5 yr", "", ""}},
      {"w1aw", "", {"F2 on", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const SuggestingRun run(std::string(kKeepOldLog) + "144<Enter>" + c.call + "<Enter><Down>",
                            {.log = log, .history = history});
    EXPECT_EQ(run.field(13), c.suggested);
    std::vector<std::string> panel;
    for (int row = 19; row <= 22; ++row) panel.push_back(run.panel_line(row));
    EXPECT_EQ(panel, c.panel);
    // The path goes to the suggested locator before it is taken.
    EXPECT_EQ(run.panel_line(7).empty(), std::string(c.suggested).empty()) << run.panel_line(7);
  }
}

TEST(QsoSuggestions, AStoredQsoNeverShowsOne) {
  const std::string log = log_of({{144, "SM5ABC", 10.0, "599001", "599", "JO89AA", "CW", ""}});
  const SuggestingRun stored_qso(std::string(kKeepOldLog) + "<Up><Enter><Enter><Enter>",
                                 {.log = log});
  EXPECT_EQ(stored_qso.machine.text(5, 10, 24), "QSO number    1");
  EXPECT_EQ(stored_qso.field(10), "10.00") << "the time being read is the stored one, not 12.34";
  EXPECT_EQ(stored_qso.machine.message(), "") << "Enter keeps a stored QSO's time";
}

TEST(QsoSuggestions, F2SwitchesThemOffAndTheNextStartRemembers) {
  const SuggestingRun off("<Enter>sm5abc<F2><Enter>");
  EXPECT_EQ(off.field(10), "") << "the time field is read, empty";
  EXPECT_EQ(off.panel_line(19), "F2 off");
  EXPECT_EQ(off.machine.read_file(kSuggestionsFileName), "suggestions off\r\n");
  // And for the user's next log folder.
  EXPECT_EQ(testing_support::file_bytes(off.machine.user_dir / kSuggestionsFileName),
            "suggestions off\r\n");
  const SuggestingRun next_start("<Enter>sm5abc<Enter>", {.switch_file = "suggestions off\r\n"});
  EXPECT_EQ(next_start.field(10), "");
  EXPECT_EQ(next_start.machine.screen.screen_row(), 10) << "off, every field is read in turn";
  const SuggestingRun on_again("<Enter>sm5abc<Enter><F2>", {.switch_file = "suggestions off\r\n"});
  EXPECT_EQ(on_again.field(10), "12.34");
  EXPECT_EQ(on_again.machine.read_file(kSuggestionsFileName), "suggestions on\r\n");
  // F2 works where it is pressed: what is typed in the field stays.
  const SuggestingRun mid_call("<Enter>sm5<F2>abc<Enter>");
  EXPECT_EQ(mid_call.field(9), "SM5ABC");
  EXPECT_EQ(mid_call.panel_line(19), "F2 off");
}

TEST(QsoSuggestions, HelpTellsOfThemOnASecondPage) {
  const SuggestingRun first("<F1>");
  EXPECT_EQ(trimmed(first.machine.text(3, 4, 76)), "EN line 75");
  const SuggestingRun second("<F1> ");
  EXPECT_EQ(trimmed(second.machine.text(3, 4, 76)), "EN line 209");
  EXPECT_EQ(trimmed(second.machine.text(22, 4, 76)), "EN line 228");
}

TEST(QsoSuggestions, ThePartialCheckFollowsEveryKeyFromTheSecondCharacter) {
  const std::string log = log_of({{144, "SM5ABC", 10.0, "599", "599", "JO89AA", "CW", ""},
                                  {432, "SM5ABC", 10.1, "599", "599", "JO89AA", "CW", ""},
                                  {144, "DL5ABD", 10.2, "599", "599", "JO62", "CW", ""}});
  const std::vector<HistoryEntry> history = {{"SM5ABE", "JO89AB", year(2025) / 6 / 1, "2m"},
                                             {"SM5ABC", "JO89AA", year(2025) / 6 / 1, "2m"},
                                             {"OH5ABX", "KP20", year(2025) / 6 / 1, "2m"}};
  const SuggestionSetup setup{.log = log, .history = history};
  EXPECT_EQ(SuggestingRun(std::string(kKeepOldLog) + "<Enter>5", setup).panel_line(20), "");
  const SuggestingRun two(std::string(kKeepOldLog) + "<Enter>5a", setup);
  EXPECT_EQ(two.panel_line(19), "Calls with 5A           F2 on");
  EXPECT_EQ(two.panel_line(20), "DL5ABD(144) SM5ABC(144,432)");
  EXPECT_EQ(two.panel_line(21), "OH5ABX SM5ABE");
  const SuggestingRun more(std::string(kKeepOldLog) + "<Enter>sm5ab", setup);
  EXPECT_EQ(more.panel_line(20), "SM5ABC(144,432) SM5ABE");
  const SuggestingRun taken(std::string(kKeepOldLog) + "<Enter>sm5abe<Enter>", setup);
  EXPECT_EQ(taken.panel_line(19), "SM5ABE known at         F2 on");
  SuggestionSetup swedish = setup;
  swedish.language = 1;
  EXPECT_EQ(SuggestingRun(std::string(kKeepOldLog) + "<Enter>5a", swedish).panel_line(19),
            "Anrop med 5A            F2 på");
  EXPECT_EQ(
      SuggestingRun(std::string(kKeepOldLog) + "<Enter>sm5abe<Enter><F2>", swedish).panel_line(19),
      "SM5ABE känd i           F2 av");
}

TEST(QsoSuggestions, EveryStoredQsoIsLearnedOnTheLogsDate) {
  // Five minutes past midnight: 23.55 is yesterday's QSO, typed late; the time taken is today's.
  SuggestingRun run(
      "<Enter>sm5abc<Enter><Up><Up>2355<Enter>5<Enter>jo89ab<Enter>"
      "dl1xyz<Enter>5<Enter>jo62<Enter>",
      {.now = sys_days{2026y / 9 / 5} + minutes{5}});
  ASSERT_EQ(run.records().size(), 2u);
  const auto abc = CallHistory(run.history->file()).entries_of("SM5ABC");
  ASSERT_EQ(abc.size(), 1u);
  EXPECT_EQ(abc[0].entry, (HistoryEntry{"SM5ABC", "JO89AB", year(2026) / 9 / 4, "2m"}));
  EXPECT_EQ(abc[0].source, HistorySource::editor);
  EXPECT_EQ(CallHistory(run.history->file()).entries_of("DL1XYZ").at(0).entry,
            (HistoryEntry{"DL1XYZ", "JO62", year(2026) / 9 / 5, "2m"}));
  // Logged in the evening from the morning's paper: the QSO is today's, as
  // the exchange files date it by the moment it was stored.
  SuggestingRun evening("<Enter>sm5abc<Enter><Up><Up>1000<Enter>5<Enter>jo89ab<Enter>",
                        {.now = sys_days{2026y / 9 / 5} + hours{18}});
  ASSERT_EQ(evening.records().size(), 1u);
  EXPECT_EQ(CallHistory(evening.history->file()).entries_of("SM5ABC").at(0).entry.date,
            year(2026) / 9 / 5);
}

// The panel's rows below its heading, joined by blanks.
std::string panel_note(const SuggestingRun& run) {
  std::string note;
  for (int row = 20; row <= 22; ++row) {
    const std::string line = run.panel_line(row);
    if (!line.empty()) note += (note.empty() ? "" : " ") + line;
  }
  return note;
}

TEST(QsoSuggestions, ABrokenHistoryIsNotedOnceWithoutTakingAKeyAndLoggingGoesOn) {
  SuggestingRun run("<Enter>sm5abc<Enter>5<Enter>jo89ab<Enter>",
                    {.history_bytes = std::string(4096, 'x')});
  EXPECT_EQ(run.records().size(), 1u) << "every key went to the form";
  SuggestingRun at_start("", {.history_bytes = std::string(4096, 'x')});
  EXPECT_EQ(panel_note(at_start), "The call history is damaged: logging goes on without it");
  EXPECT_EQ(at_start.machine.message(), "") << "no box waits for a key";
  tui::reset_window_stack(at_start.ui);
  at_start.machine.keyboard.type("<Esc>");
  testing_support::waits_for_key([&] {
    edit_qso_log(at_start.ui, {2, false}, "JO89XJ", &at_start.sources);
  });
  EXPECT_EQ(panel_note(at_start), "") << "noted once a run";
}

// Another program holding the history's write lock costs a store nothing:
// the QSOs are stored and the keys go to the form while the history waits,
// its note waiting for no key.
TEST(QsoSuggestions, ALockedHistoryIsNotedWithoutTakingAKeyAndTheStoresGoOn) {
  SuggestingRun run("", {});
  testing_support::HistoryLock lock(run.history->file());
  ASSERT_TRUE(lock.held());
  tui::reset_window_stack(run.ui);
  auto& keyboard = run.machine.keyboard;
  keyboard.type(std::string(kKeepOldLog) + "<Enter>sm5abc<Enter>5<Enter>jo89ab<Enter>");
  // The operator waits until the note is there (ten seconds at most),
  // pressing a key that does nothing now and then.
  const std::string locked =
      "The call history is locked: what is logged is learned when it is free";
  bool noted = false;
  for (int i = 0; i < 100; ++i) {
    keyboard.pause([&] {
      noted = noted || panel_note(run) == locked;
      if (!noted) std::this_thread::sleep_for(std::chrono::milliseconds{100});
    });
    keyboard.type("<Alt-X>");
  }
  keyboard.type("dl1xyz<Enter>7<Enter>jo62<Enter>");
  EXPECT_TRUE(testing_support::waits_for_key([&] {
    edit_qso_log(run.ui, {2, false}, "JO89XJ", &run.sources);
  }));
  ASSERT_EQ(run.records().size(), 2u) << "every key went to the form";
  EXPECT_EQ(run.records()[1].call_sign, "DL1XYZ");
  EXPECT_TRUE(noted);
  EXPECT_EQ(panel_note(run), "") << "the note is gone once the call is typed";
  EXPECT_EQ(run.machine.message(), "");
}

}  // namespace
}  // namespace contest
