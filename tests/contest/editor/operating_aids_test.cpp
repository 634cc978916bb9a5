// The operating aids beside the QSO form, run with the editor on the
// scripted machine.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/map/band_style.hpp"
#include "contest/map/map_picture.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"
#include "shell/program.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::ScriptedMachine;
using testing_support::trimmed;

struct AidsSetup {
  std::string home = "JO89";                    // 17 E, 59.5 N
  std::optional<std::vector<QsoRecord>> log{};  // QTHREC.REC before the run
  station::Language language = 0;
  LogVariant variant = {2, false};
  // Windows already open under the editor's, as the menus leave them.
  int windows_below = 0;
  bool help_files = true;
};

// The editor run on a script, which may also tune the rig between keys.
struct AidsRun {
  AidsRun(const std::function<void(ScriptedMachine&)>& script, const AidsSetup& setup = {})
      : ui(machine.devices()) {
    if (setup.help_files) {
      machine.write_help_file("ZEPRANEN.HLP", "EN");
      machine.write_help_file("ZEPRANSW.HLP", "SW");
    }
    if (setup.log) machine.write_file(kLogName, log_of(*setup.log));
    tui::reset_window_stack(ui);
    ui.settings.language = setup.language;
    for (int row = 1; row < platform::kRows; ++row) machine.screen.write_line("menu");
    for (int i = 0; i < setup.windows_below; ++i) tui::open_window(ui, 2 + i, 2 + i, 70, 20);
    script(machine);
    ended = !testing_support::waits_for_key([&] { edit_qso_log(ui, setup.variant, setup.home); });
  }
  explicit AidsRun(const std::string& keys, const AidsSetup& setup = {})
      : AidsRun([&keys](ScriptedMachine& m) { m.keyboard.type(keys); }, setup) {}

  // A line of the panel's interior, without its trailing blanks.
  std::string line(int row) const { return trimmed(machine.text(row, 48, 78)); }
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (int row = 5; row <= 16; ++row) all.push_back(line(row));
    return all;
  }
  std::string field(int row, int first = 25, int last = 36) const {
    return trimmed(machine.text(row, first, last));
  }
  std::vector<QsoRecord> records() const {
    return records_in(on_disk(machine.files.path_of(kLogName)).value_or(""));
  }

  ScriptedMachine machine;
  tui::Ui ui;
  bool ended = false;
};

// A stored QSO: a call, a band, a time and a locator.
QsoRecord logged(const char* call, uint16_t band, double time, const char* locator) {
  return stored({band, call, time, "59    ", "59    ", locator, "CW", ""});
}

// The keys of a whole new QSO after the band: call, time, reports, locator, mode.
std::string new_qso(const char* call, const char* locator) {
  return std::string(call) + "<Enter>1200<Enter>59<Enter>59<Enter>" + locator + "<Enter><Enter>";
}

constexpr const char* kKeepOldLog = "n";

TEST(OperatingAids, ANewLogInBothLanguages) {
  const struct {
    station::Language language;
    std::vector<std::string> lines;
  } cases[] = {
      {0,
       {" no rig", " no rotator", "", "", "", "", "", " QSOs      0", " Squares   0",
        " Points    0", " Longest", ""}},
      {1,
       {" ingen rigg", " ingen rotor", "", "", "", "", "", " Antal QSO 0", " Rutor     0",
        " Poäng     0", " Längst", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const AidsRun run("", {.language = c.language});
    EXPECT_EQ(run.lines(), c.lines);
    // Its own frame beside the form's, in the window colours.
    EXPECT_EQ(run.machine.text(4, 47, 49), "╒══");
    EXPECT_EQ(run.machine.text(17, 77, 79), "══╛");
    EXPECT_EQ(run.machine.text(10, 47, 47), "│");
    EXPECT_EQ(run.machine.text(10, 79, 79), "│");
    EXPECT_EQ(run.machine.backgrounds(12).substr(46, 33), std::string(33, '1'));
    EXPECT_EQ(run.machine.foregrounds(12).substr(46, 33), std::string(33, 'E'));
    // Between the two frames nothing of the screen below shows through.
    const AidsRun over_letters([](ScriptedMachine& m) {
      for (int row = 1; row < platform::kRows; ++row) {
        m.screen.go_to(1, row);
        m.screen.write(std::string(79, 'x'));
      }
    });
    for (int row = 4; row <= 17; ++row) {
      EXPECT_EQ(over_letters.machine.text(row, 46, 46), " ") << row;
      EXPECT_EQ(over_letters.machine.backgrounds(row)[45], '1') << row;
    }
    // The form waits on its band field, as without the panel.
    EXPECT_EQ(run.machine.screen.screen_row(), 8);
    EXPECT_EQ(run.machine.screen.screen_column(), 25);
  }
}

TEST(OperatingAids, AnAcceptedLocatorGivesDistanceAndBearingAsTheCalculatorAndTheIaruDistance) {
  const struct {
    const char* locator;
    station::Language language;
    const char* path;
    const char* contest;
  } cases[] = {
      // The calculator: JO89 to FN20 is 6345 km at 295 degrees. The contest
      // sphere: 6327.19 km, truncated, plus 1.
      {"fn20", 0, " Distance 6345 km, 295 deg", " IARU distance 6328 km"},
      {"fn20", 1, " Avstånd 6345 km, 295 gr", " IARU-avstånd 6328 km"},
      {"jo89", 0, " Distance 0 km, 0 deg", " IARU distance 1 km"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locator);
    const std::string up_to_locator =
        std::string("<Enter>sm5abc<Enter>1200<Enter>59<Enter>59<Enter>");
    const AidsRun before(up_to_locator, {.language = c.language});
    EXPECT_EQ(before.line(7), "");
    const AidsRun run(up_to_locator + c.locator + "<Enter>", {.language = c.language});
    EXPECT_EQ(run.line(7), c.path);
    EXPECT_EQ(run.line(8), c.contest);
    EXPECT_EQ(run.machine.screen.screen_row(), 14);  // on to the mode field
  }
}

TEST(OperatingAids, ACallWorkedOnTheBandIsADupeShownNotRefused) {
  // The last on 144 MHz, the band the next QSO is offered.
  const std::vector<QsoRecord> log = {logged("OH2XY", 432, 9.05, "KP20"),
                                      logged("OH2XY", 1296, 10, "KP20"),
                                      logged("SM5ABC", 144, 12.3, "JO89")};
  const struct {
    std::string keys;
    station::Language language;
    const char* worked;
  } cases[] = {
      {"<Enter>sm5abc<Enter>", 0, " Dupe 12.30 on 144 MHz"},
      {"<Enter>sm5abc<Enter>", 1, " Dubblett 12.30 på 144 MHz"},
      {"<Enter>oh2xy<Enter>", 0, " Worked on 432 1296"},
      {"<Enter>oh2xy<Enter>", 1, " Körd på 432 1296"},
      {"432<Enter>oh2xy<Enter>", 0, " Dupe 09.05 on 432 MHz"},
      {"<Enter>dl1zz<Enter>", 0, " New call"},
      {"<Enter>dl1zz<Enter>", 1, " Ny station"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const AidsRun run(kKeepOldLog + c.keys, {.log = log, .language = c.language});
    EXPECT_EQ(run.line(10), c.worked);
    EXPECT_EQ(run.machine.screen.screen_row(), 10);  // on to the time field
  }
  // The time as hh.mm, past midnight too.
  const AidsRun past_midnight(std::string(kKeepOldLog) + "<Enter>la1ab<Enter>",
                              {.log = std::vector{logged("LA1AB", 144, 0.15, "JO59")}});
  EXPECT_EQ(past_midnight.line(10), " Dupe 00.15 on 144 MHz");
  const AidsRun stored_anyway(std::string(kKeepOldLog) + "<Enter>" + new_qso("sm5abc", "jo89"),
                              {.log = log});
  ASSERT_EQ(stored_anyway.records().size(), 4u);
  EXPECT_EQ(stored_anyway.records()[3].call_sign, "SM5ABC");
  EXPECT_EQ(stored_anyway.line(12), " QSOs      4");
}

TEST(OperatingAids, TheDupeNamesTheQsoThatCountsTheFirstInTheLog) {
  // The portable QSO typed late, after midnight, at an earlier time of day.
  const std::vector<QsoRecord> log = {logged("SM4GHI", 144, 14.02, "JO79LB"),
                                      logged("SM4GHI/P", 144, 0.15, "JO79MA")};
  for (const std::string keys : {"<Enter>sm4ghi<Enter>", "145<Enter>SM4GHI/P<Enter>", "<Up>"}) {
    SCOPED_TRACE(keys);
    const AidsRun run(kKeepOldLog + keys, {.home = "JO89XJ", .log = log});
    EXPECT_EQ(run.line(10).substr(0, 11), " Dupe 14.02");
    std::string first = "JO79LB", home = "JO89XJ";
    const int points =
        geo::contest_distance_km(geo::check_locator(home).centre, geo::check_locator(first).centre);
    EXPECT_EQ(run.line(14), " Points    " + std::to_string(points));
  }
}

TEST(OperatingAids, TheOldLogsTotalsStandBesideTheQuestionAndADupeScoresNothing) {
  // From JO89SJ: KP20LE is 424 points, JO89SJ itself 1; SM5ABC/P is SM5ABC.
  const std::vector<QsoRecord> log = {logged("SM5ABC", 144, 12.3, "KP20LE"),
                                      logged("SM5ABC/P", 144, 13, "KP20LE"),
                                      logged("OH2XY", 432, 9.05, "JO89SJ")};
  const AidsRun asked("", {.home = "JO89SJ", .log = log});
  EXPECT_EQ(asked.line(12), " QSOs      3");
  EXPECT_EQ(asked.line(13), " Squares   2");
  EXPECT_EQ(asked.line(14), " Points    425");
  const AidsRun deleted("y", {.home = "JO89SJ", .log = log});
  EXPECT_EQ(deleted.line(12), " QSOs      0");
  EXPECT_EQ(deleted.line(14), " Points    0");
}

TEST(OperatingAids, AQsoTypedStoredAndCorrectedIsCountedOnceUnderItsNewCall) {
  // Typed at 12.30, which the log holds as a six-byte real, then corrected
  // to another call: the old call is no dupe any more.
  const std::string typed_and_corrected =
      "<Enter>sm5abc<Enter>1230<Enter>59<Enter>59<Enter>jo89<Enter><Enter>"
      "<Up><Enter>dl1zz<Enter><Down><Down><Down><Down><Enter>"
      "<Down><Down><Down><Down><Down><Down><Down>";
  const AidsRun run(typed_and_corrected + "<Enter>sm5abc<Enter>");
  ASSERT_EQ(run.records().size(), 1u);
  EXPECT_EQ(run.records()[0].call_sign, "DL1ZZ");
  EXPECT_EQ(run.line(10), " New call");
  const AidsRun again(typed_and_corrected + "<Enter>dl1zz<Enter>");
  EXPECT_EQ(again.line(10), " Dupe 12.30 on 144 MHz");
}

TEST(OperatingAids, WithoutAHomeLocatorThatDecodesThePanelSaysSoAndTheRestWorks) {
  const std::vector<QsoRecord> log = {logged("SM5ABC", 144, 12.3, "JO89SJ"),
                                      logged("OH2XY", 144, 9.05, "KP20LE")};
  const struct {
    const char* home;
    station::Language language;
    const char* said;
  } cases[] = {
      {"", 0, " No home locator in ZEPRAN.CNF"},
      {"", 1, " Ingen hemlocator i ZEPRAN.CNF"},
      {"ZZ99", 0, " Home locator bad (ZEPRAN.CNF)"},
      {"JO8", 1, " Fel hemlocator i ZEPRAN.CNF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    const AidsRun run(std::string(kKeepOldLog) +
                          "<Enter>sm5abc<Enter>1200<Enter>59<Enter>59<Enter>"
                          "fn20<Enter>",
                      {.home = c.home, .log = log, .language = c.language});
    EXPECT_EQ(run.line(7), c.said);
    EXPECT_EQ(run.line(8), "");
    EXPECT_EQ(run.field(13), "FN20");  // the locator is taken
    EXPECT_EQ(run.line(10).substr(0, 4), c.language == 0 ? " Dup" : " Dub");
    EXPECT_EQ(run.line(13).substr(run.line(13).size() - 1), "2");  // squares still counted
    EXPECT_EQ(run.line(14).substr(run.line(14).size() - 1), "-");  // no points without a home
  }
}

TEST(OperatingAids, LeafingShowsTheStoredQsosPathAndItsOtherQsos) {
  const std::vector<QsoRecord> log = {logged("SM5ABC", 144, 12.3, "JO89"),
                                      logged("OH2XY", 144, 13.1, "FN20"),
                                      logged("SM5ABC", 144, 14.2, "JO89")};
  const AidsRun last(std::string(kKeepOldLog) + "<Up>", {.log = log});
  EXPECT_EQ(last.field(9), "SM5ABC");
  EXPECT_EQ(last.line(7), " Distance 0 km, 0 deg");
  EXPECT_EQ(last.line(10), " Dupe 12.30 on 144 MHz");  // the other one, not itself
  const AidsRun middle(std::string(kKeepOldLog) + "<Up><Up>", {.log = log});
  EXPECT_EQ(middle.field(9), "OH2XY");
  EXPECT_EQ(middle.line(7), " Distance 6345 km, 295 deg");
  EXPECT_EQ(middle.line(10), " New call");
  const AidsRun first(std::string(kKeepOldLog) + "<Up><Up><Up>", {.log = log});
  EXPECT_EQ(first.line(10), " Dupe 14.20 on 144 MHz");
  // Down past the last stored QSO: a new one, nothing to say about it yet.
  const AidsRun next(std::string(kKeepOldLog) + "<Up><Down><Down><Down><Down><Down><Down><Down>",
                     {.log = log});
  EXPECT_EQ(next.field(9), "");
  EXPECT_EQ(next.line(7), "");
  EXPECT_EQ(next.line(10), "");
}

// The totals of the panel counted again from the log on the disk: a call
// counts on its band (144 and 145 MHz are one) by its first QSO in the log,
// and scores with a six-character locator only.
std::vector<std::string> recounted_totals(const std::vector<QsoRecord>& log) {
  const geo::Coordinates home{17, 59.5};
  std::set<std::string> squares, worked;
  long points = 0;
  int longest = 0;
  std::string longest_call;
  for (const auto& qso : log) {
    const std::string base = qso.call_sign.substr(0, qso.call_sign.find('/'));
    if (qso.call_sign.empty() ||
        !worked.insert(base + (qso.band_mhz == 145 ? "144" : std::to_string(qso.band_mhz)))
             .second) {
      continue;
    }
    std::string locator = qso.locator;
    const auto decoding = geo::check_locator(locator);
    if (decoding.fault != geo::LocatorFault::none || locator.size() != 6) continue;
    squares.insert(locator.substr(0, 4));
    const int km = geo::contest_distance_km(home, decoding.centre);
    points += km;
    if (km > longest) longest = km, longest_call = qso.call_sign;
  }
  return {" QSOs      " + std::to_string(log.size()),
          " Squares   " + std::to_string(squares.size()), " Points    " + std::to_string(points),
          trimmed(" Longest   " + longest_call +
                  (longest > 0 ? " " + std::to_string(longest) + " km" : ""))};
}

TEST(OperatingAids, TotalsFollowEveryStoreRewriteDeleteAndInsert) {
  const std::vector<QsoRecord> log = {
      logged("SM5ABC", 144, 12.3, "JO89SJ"), logged("OH2XY", 144, 13.1, "FN20QR"),
      logged("DL1ZZ", 144, 14.2, "JN58TD"), logged("SM5ABC/P", 145, 14.5, "KP20LE")};
  const std::string keep = kKeepOldLog;
  const std::string to_last_field = "<Down><Down><Down><Down><Down><Down>";
  for (const std::string& keys : {
           keep,
           keep + "<Enter>" + new_qso("g4aaa", "io91wm"),                           // stored
           keep + "<Up><Up><Enter><Enter><Enter><Enter><Enter>jo89<Enter><Enter>",  // rewritten
           keep + "<Up><Up><F9>y",                                                  // deleted
           keep + "<Up><Up><Up><Up><F9>y",        // the first SM5ABC: the portable one counts
           keep + "<Up><Up><Up><F9>y<F9>y<F9>y",  // all deleted
           keep + "<Up><Up><F10>y",               // inserted
           keep + "<F10>y" + to_last_field + "<Down>" + new_qso("sm0x", "kp20"),
       }) {
    SCOPED_TRACE(keys);
    const AidsRun run(keys, {.log = log});
    const auto on_disk = run.records();
    const std::vector<std::string> shown = {run.line(12), run.line(13), run.line(14), run.line(15)};
    EXPECT_EQ(shown, recounted_totals(on_disk));
  }
}

TEST(OperatingAids, MessageBoxAndHelpOpenOverThePanelAndLeaveItAsItWas) {
  const std::vector<QsoRecord> log = {logged("SM5ABC", 144, 12.3, "JO89")};
  // Main menu and contest menu below, as in the program: the form is the
  // third window, the message box of a missing help file the fourth.
  for (const bool help_files : {true, false}) {
    SCOPED_TRACE(help_files);
    const AidsSetup setup{.log = log, .windows_below = 2, .help_files = help_files};
    const AidsRun before(std::string(kKeepOldLog) + "<Enter>sm5abc<Enter>", setup);
    const AidsRun over(std::string(kKeepOldLog) + "<Enter>sm5abc<Enter><F1>", setup);
    EXPECT_FALSE(over.ended);
    EXPECT_EQ(over.ui.windows.depth, 4);
    const AidsRun after(std::string(kKeepOldLog) + "<Enter>sm5abc<Enter><F1> ", setup);
    EXPECT_EQ(after.ui.windows.depth, 3);
    EXPECT_EQ(after.lines(), before.lines());
    EXPECT_EQ(after.line(10), " Dupe 12.30 on 144 MHz");
  }
}

TEST(OperatingAids, ANewQsoTakesBandAndModeFromTheRigAndTheOperatorCanTypeOverThem) {
  const AidsRun tuned([](ScriptedMachine& m) { m.rig.tune(432.1e6, "USB"); });
  EXPECT_EQ(tuned.line(5), " Rig 432.100 MHz USB");
  EXPECT_EQ(tuned.field(8), "432");
  EXPECT_EQ(tuned.field(14, 29, 35), "SSB");
  EXPECT_EQ(tuned.machine.backgrounds(8).substr(24, 8), std::string(8, '4'));  // being read

  const AidsRun swedish([](ScriptedMachine& m) { m.rig.tune(1296.2e6, "CWR"); }, {.language = 1});
  EXPECT_EQ(swedish.line(5), " Rigg 1296.200 MHz CWR");
  EXPECT_EQ(swedish.field(8), "1296");
  EXPECT_EQ(swedish.field(14, 29, 35), "CW");

  // Retuned while the operator waits in the call sign field.
  const AidsRun retuned([](ScriptedMachine& m) {
    m.rig.tune(144.3e6, "USB");
    m.keyboard.type("<Enter>");
    m.keyboard.pause([&m] { m.rig.tune(50.2e6, "PKTUSB"); });
  });
  EXPECT_EQ(retuned.line(5), " Rig 50.200 MHz PKTUSB");
  EXPECT_EQ(retuned.field(8), "50");
  EXPECT_EQ(retuned.field(14, 29, 35), "PKT");
  EXPECT_EQ(retuned.machine.screen.screen_row(), 9);
  EXPECT_EQ(retuned.machine.screen.screen_column(), 25);

  // A band typed stays for this QSO; the next QSO follows the rig again.
  const AidsRun typed([](ScriptedMachine& m) {
    m.rig.tune(144.3e6, "USB");
    m.keyboard.type("1296<Enter>");
    m.keyboard.pause([&m] { m.rig.tune(432.2e6, "USB"); });
    m.keyboard.type(new_qso("sm5abc", "jo89"));
  });
  ASSERT_EQ(typed.records().size(), 1u);
  EXPECT_EQ(typed.records()[0].band_mhz, 1296);
  EXPECT_EQ(typed.records()[0].mode, "SSB");
  EXPECT_EQ(typed.field(8), "432");
}

TEST(OperatingAids, AStoredQsoBeingCorrectedNeverTakesTheRigsValues) {
  const std::vector<QsoRecord> log = {logged("SM5ABC", 144, 12.3, "JO89")};
  const AidsRun run(
      [](ScriptedMachine& m) {
        m.keyboard.type(std::string(kKeepOldLog) + "<Up>");
        m.keyboard.pause([&m] { m.rig.tune(432.1e6, "FM"); });
        m.keyboard.type("<Enter><Enter><Enter><Enter><Enter><Enter><Enter>");
      },
      {.log = log});
  EXPECT_EQ(run.line(5), " Rig 432.100 MHz FM");
  ASSERT_EQ(run.records().size(), 1u);
  EXPECT_EQ(run.records()[0].band_mhz, 144);
  EXPECT_EQ(run.records()[0].mode, "CW");
  EXPECT_EQ(run.field(8), "144");
}

TEST(OperatingAids, ARigThatGoesAwayReadsAsNoRigAndTheFormKeepsItsValues) {
  const AidsRun run([](ScriptedMachine& m) {
    m.rig.tune(432.1e6, "USB");
    m.keyboard.type("<Enter>sm5abc<Enter>");
    m.keyboard.pause([&m] { m.rig.go_away(); });
    m.keyboard.type("1200<Enter>59<Enter>59<Enter>jo89<Enter><Enter>");
  });
  EXPECT_EQ(run.line(5), " no rig");
  ASSERT_EQ(run.records().size(), 1u);
  EXPECT_EQ(run.records()[0].band_mhz, 432);
  EXPECT_EQ(run.records()[0].mode, "SSB");
}

TEST(OperatingAids, TheHomeLocatorComesFromTheStationConfiguration) {
  ScriptedMachine machine;
  std::vector<std::string> records(17);
  records[3] = "JO89";
  records[13] = "14", records[14] = "1", records[15] = "4", records[16] = "0";
  machine.write_file("ZEPRAN.CNF", testing_support::config_image(records));
  machine.keyboard.type(
      " m<Enter>v<Enter><Enter>sm5abc<Enter>1200<Enter>59<Enter>59<Enter>fn20<Enter>");
  EXPECT_TRUE(testing_support::waits_for_key([&] { shell::run_program(machine.devices()); }));
  EXPECT_EQ(trimmed(machine.text(7, 48, 78)), " Distance 6345 km, 295 deg");
}

// A 70 cm QSO in JO79, a 2 m QSO in KP20 that counts, one in JO69 that is a
// dupe and one whose JO59 has no sub-square; the next QSO is offered 2 m.
const std::vector<QsoRecord> kSquaresLog = {
    logged("OH2XY", 432, 12, "JO79AA"), logged("SM5ABC", 144, 12.3, "KP20LE"),
    logged("SM5ABC/P", 144, 12.4, "JO69AA"), logged("LA1AA", 144, 12.5, "JO59")};
const std::string kUpToLocator = "sm6xyz<Enter>1300<Enter>59<Enter>59<Enter>";

TEST(OperatingAids, ASquareNotWorkedOnTheBandIsFlaggedNewAsItsLocatorIsTyped) {
  const struct {
    std::string keys;
    station::Language language;
    const char* square;
  } cases[] = {
      {"<Enter>" + kUpToLocator + "kp2", 0, ""},
      {"<Enter>" + kUpToLocator + "kp20", 0, " Square KP20: 1 QSO"},
      {"<Enter>" + kUpToLocator + "kp20le", 1, " Ruta KP20: 1 QSO"},
      {"<Enter>" + kUpToLocator + "jo79", 0, " New square JO79"},
      {"<Enter>" + kUpToLocator + "jo79", 1, " Ny ruta JO79"},
      {"432<Enter>" + kUpToLocator + "jo79aa", 0, " Square JO79: 1 QSO"},
      {"<Enter>" + kUpToLocator + "jo59", 0, " New square JO59"},
      {"<Enter>" + kUpToLocator + "jo69", 0, " New square JO69"},
      {"<Enter>" + kUpToLocator + "jo79<BS>", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const AidsRun run(kKeepOldLog + c.keys, {.log = kSquaresLog, .language = c.language});
    EXPECT_EQ(run.line(9), c.square);
  }
  const AidsRun fresh(std::string(kKeepOldLog) + "<Enter>" + kUpToLocator + "jo79",
                      {.log = kSquaresLog});
  EXPECT_EQ(fresh.machine.screen.at(49, 9).attribute & 15, platform::colour::light_green);
  // Stored, the square is worked: the next QSO there says so.
  const AidsRun stored(std::string(kKeepOldLog) + "<Enter>" + new_qso("sm6xyz", "jo79aa") +
                           "<Enter>" + kUpToLocator + "jo79",
                       {.log = kSquaresLog});
  EXPECT_EQ(stored.line(9), " Square JO79: 1 QSO");
}

TEST(MapScreen, AltMShowsTheMapOverTheEditorAndReturnsWithTheQsoBeingTyped) {
  const std::string typing = std::string(kKeepOldLog) + "<Enter>" + kUpToLocator + "kp2";
  const auto with_graphics = [](const std::string& keys) {
    return [keys](ScriptedMachine& m) {
      m.graphics.fit_adapter(platform::kEgaSize);
      m.keyboard.type(keys);
    };
  };
  const AidsRun before(with_graphics(typing), {.home = "JO89SJ", .log = kSquaresLog});
  const AidsRun shown(with_graphics(typing + "<Alt-M>"), {.home = "JO89SJ", .log = kSquaresLog});
  ASSERT_TRUE(shown.machine.graphics.is_open());
  const platform::Raster& picture = *shown.machine.graphics.raster();
  // The scene the map shows: the log's squares on 2 m, home, nothing typed that has a square.
  const auto scene_of = [](const std::vector<QsoRecord>& log) {
    AidsIndex index(geo::locator_centre("JO89SJ"));
    for (const QsoRecord& qso : log) index.append(view_of(qso));
    return MapScene{"JO89SJ", index.band_work(), 144, ""};
  };
  const MapScene scene = scene_of(kSquaresLog);
  const auto middle = [&](const platform::Raster& raster, const std::vector<QsoRecord>& log,
                          const char* square) {
    const PixelBox box =
        *picture_layout(raster.size(), scene_of(log))->square_box(*grid_square(square));
    return raster.pixel({(box.left + box.right + 1) / 2, (box.top + box.bottom + 1) / 2});
  };
  EXPECT_EQ(middle(picture, kSquaresLog, "KP20"), band_style(144).colour);
  EXPECT_EQ(middle(picture, kSquaresLog, "JO79"), 0) << "worked on 70 cm only";
  EXPECT_EQ(shown.machine.graphics.page_below(), platform::kRows - map_text_rows(scene) + 1);
  EXPECT_NE(shown.machine.row(25).find("Tab"), std::string::npos);

  for (const char* back : {"<Esc>", "<Alt-M>"}) {
    SCOPED_TRACE(back);
    const AidsRun returned(with_graphics(typing + "<Alt-M>" + back),
                           {.home = "JO89SJ", .log = kSquaresLog});
    EXPECT_FALSE(returned.machine.graphics.is_open());
    for (int row = 1; row <= platform::kRows; ++row) {
      EXPECT_EQ(returned.machine.row(row), before.machine.row(row)) << row;
    }
  }
  // The locator typed on, the QSO stored as typed, and the map shows it at once.
  const AidsRun stored(with_graphics(typing + "<Alt-M><Esc>0le<Enter><Enter><Alt-M>"),
                       {.home = "JO89SJ", .log = std::vector{kSquaresLog[3]}});
  ASSERT_EQ(stored.records().size(), 2u);
  EXPECT_EQ(stored.records()[1].locator, "KP20LE");
  EXPECT_EQ(middle(*stored.machine.graphics.raster(), stored.records(), "KP20"),
            band_style(144).colour);
}

TEST(MapScreen, TabGoesThroughTheBandsAndATerminalWithoutGraphicsGetsTheTextMap) {
  const std::string keys = std::string(kKeepOldLog) + "<Enter>" + kUpToLocator + "jo79<Alt-M>";
  // 144 first, then 420 (70 cm), then all bands, then 144 again.
  const struct {
    const char* tabs;
    const char* band;
    char kp20, jo79;
  } cases[] = {
      {"", "O 2m ", 'O', '+'},
      {"<Tab>", "Q 70cm ", '.', '+'},
      {"<Tab><Tab>", "All bands", 'O', '+'},
      {"<Tab><Tab><Tab>", "O 2m ", 'O', '+'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tabs);
    const AidsRun run(keys + c.tabs, {.home = "JO89SJ", .log = kSquaresLog});
    EXPECT_EQ(run.machine.row(25).substr(0, std::string(c.band).size()), c.band);
    // Fields I to K and N to P in 80 columns and the 20 rows above the five
    // lines of text: a cell is one square across and two down, the map
    // centred from row 3 and column 26.
    EXPECT_EQ(run.machine.text(7, 48, 48), std::string(1, c.kp20)) << "KP20";
    EXPECT_EQ(run.machine.text(8, 43, 43), std::string(1, c.jo79)) << "JO79, typed";
    EXPECT_EQ(run.machine.text(8, 44, 44), "@") << "JO89, home";
    EXPECT_EQ(run.machine.text(3, 26, 55), std::string(30, '.'));
    EXPECT_EQ(run.machine.text(3, 25, 25), " ");
  }
}

}  // namespace
}  // namespace contest
