#include "contest/report/contest_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "report_run.hpp"
#include "support/golden_file.hpp"
#include "tui/messages.hpp"

namespace contest {
namespace {

constexpr const char* kWorking = " Working on your test-log, please wait !";
constexpr const char* kCompleted = " Log for the contest is saved on disk !";

// The golden log: a home contact, a 10-character call, an empty and a broken
// locator, a locator stored in small letters, bands with and without
// factors, and enough contacts for a continuation page.
std::vector<QsoRecord> golden_log() {
  std::vector<QsoRecord> log = {
      {144, "SM5ABC", 12.05, "59    ", "59    ", "JO89XJ", "SSB", ""},
      {144, "OH2XYZ", 12.1, "599   ", "579   ", "KP20LE", "CW", ""},
      {432, "LA9QL", 12.14, "59    ", "57    ", "JO59JX", "SSB", ""},
      {144, "DL1ABCDEFG", 12.2, "599   ", "599   ", "JO62QM", "CW", ""},
      {144, "G4ABC", 12.31, "59    ", "55    ", "IO91WM", "SSB", ""},
      {144, "SM3", 12.33, "59    ", "59    ", "", "SSB", ""},
      {144, "OZ1X", 12.4, "59    ", "59    ", "jo55", "FM", ""},
      {1296, "OK1KKK", 12.45, "599   ", "599   ", "JN79", "CW", ""},
      {144, "4X4AB", 12.5, "599   ", "599   ", "KM72", "CW", ""},
      {144, "SP/SM0ABC", 12.52, "59    ", "59    ", "KO02", "SSB", ""},
      {144, "YU1ZZ", 12.59, "59    ", "59    ", "ZZ99", "SSB", ""},
      {144, "ES5Q", 13.0, "59    ", "59    ", "KO29XX", "SSB", ""},
  };
  const auto more = contacts(24);
  log.insert(log.end(), more.begin(), more.end());
  return log;
}

TEST(ContestReport, WholeReportMatchesTheGoldenFile) {
  ReportRun held;
  held.write_log(golden_log());
  held.report("");
  EXPECT_EQ(held.message(), "Illegal QTH locator. Number of character") << "the empty locator";

  ReportRun run;
  run.write_log(golden_log());
  run.report("x<Enter>");
  ASSERT_TRUE(run.ended && run.machine.keyboard.codes_left() == 0)
      << "one message for both bad locators, then the completion";
  EXPECT_EQ(run.last_report_name, "V3-06-12");
  const std::string report = run.report_file();
  if (report != golden("V3-06-12.PRI")) {
    const auto actual = std::filesystem::current_path() / "V3-06-12.PRI.actual";
    std::ofstream(actual, std::ios::binary) << report;
    ADD_FAILURE() << "the report differs from tests/golden/V3-06-12.PRI; it is in " << actual
                  << ": check it by hand before it replaces the golden file";
  }
}

TEST(ContestReport, ShowsItsProgressAndItsName) {
  ReportRun english;
  english.write_log({{144, "SM3", 12.33, "59    ", "59    ", "", "SSB", ""}});
  english.report("");
  EXPECT_EQ(english.text(10, 9, 52), kWorking) << "under the message of the empty locator";
  EXPECT_EQ(english.machine.screen.at(9, 10).attribute, 0x4E | 0x80) << "blinking, on red";

  ReportRun completed;
  completed.write_log({});
  completed.report("");
  EXPECT_EQ(completed.text(8, 9, 52), kCompleted);
  EXPECT_EQ(completed.text(9, 9, 52), "       It is named V3-06-12.PRI");
  EXPECT_EQ(completed.text(10, 9, 52), "       Press any key to continue !");
  EXPECT_EQ(completed.machine.screen.at(9, 8).attribute, 0x4E) << "not blinking";

  ReportRun swedish;
  swedish.ui.settings.language = 1;
  swedish.write_log({});
  swedish.report("");
  EXPECT_EQ(swedish.text(8, 9, 52), " Test-log är nu sparad på din disk !");
  EXPECT_EQ(swedish.text(9, 9, 52), "    den har namnet V3-06-12.PRI");
  EXPECT_EQ(swedish.text(10, 9, 52), "    Tryck tangent för att fortsätta !");

  ReportRun closed;
  closed.write_log({});
  closed.report("<Enter>");
  EXPECT_TRUE(closed.ended);
  EXPECT_EQ(closed.machine.row(9), std::string(80, ' ')) << "the window is closed";
}

TEST(ContestReport, AnOlderReportBecomesTheBackup) {
  ReportRun run;
  run.write_log(contacts(3));
  for (const char* name : {"first", "second", "third"}) {
    run.setup.test_name = name;
    run.report("<Enter>");
  }
  const auto holds = [&](const char* file, const char* name) {
    return run.machine.read_file(file).find(std::string("Contest ") + name) != std::string::npos;
  };
  EXPECT_TRUE(holds("V3-06-12.PRI", "third"));
  EXPECT_TRUE(holds("V3-06-12.BAK", "second")) << "the older backup is replaced";
}

TEST(ContestReport, EmptyLog) {
  ReportRun run;
  run.write_log({});
  run.report("<Enter>");
  ASSERT_TRUE(run.ended);
  const auto lines = run.report_lines();
  ASSERT_EQ(lines.size(), 19u + 6u + 8u + 4u + 5u)
      << "head, table header, statistics, the two listing headings and the closing lines";
  EXPECT_EQ(lines[0], std::string(62, ' ') + "Page  1 ( 1 )");
  EXPECT_EQ(lines[10],
            std::string(15, ' ') + "! Number of QSO :        0" + std::string(15, ' ') + " !");
  EXPECT_EQ(lines[11], std::string(15, ' ') + "! Best QRB      0 km, Stn         (      )!");
  EXPECT_EQ(lines[24], "") << "the table header ends";
  EXPECT_EQ(lines[28], "      Total Points  + (   0 * 500)              1") << "base total 1";
  EXPECT_EQ(lines[33], "      Worked Call-prefix");
  EXPECT_EQ(lines[34], "");
  EXPECT_EQ(lines[35], "      Worked QTH Squares");
  EXPECT_EQ(lines.back(), "          (  made by zepran v 4.1 )");
  EXPECT_EQ(run.report_file().find('\f'), std::string::npos);
}

TEST(ContestReport, ContinuationPagesAndThePageBeforeTheStatistics) {
  const struct {
    int contacts;
    const char* page_lines;  // the page lines after form feeds, in order
  } cases[] = {
      {100, "Page  2 ( 3 )|Page  3 ( 3 )|"},  // 34 + 52 + 14 contacts, statistics on page 3
      {34, "Page  2 ( 2 )|"},                 // page 1 full, the statistics on a page of their own
      {33, "Page  2 ( 2 )|"},
  };
  for (const auto& c : cases) {
    ReportRun run;
    run.write_log(contacts(c.contacts));
    run.report("<Enter>");
    std::string pages;
    size_t contact_lines_before_statistics = 0;
    const auto lines = run.report_lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with('\f')) {
        pages += lines[i].substr(63) + "|";
        const bool continues_table = lines[i + 2].starts_with("    ---");
        EXPECT_TRUE(continues_table || lines[i + 1].empty()) << "then an empty line";
      }
      if (lines[i].starts_with("    10.")) ++contact_lines_before_statistics;
    }
    EXPECT_EQ(pages, c.page_lines) << c.contacts;
    EXPECT_EQ(contact_lines_before_statistics, static_cast<size_t>(c.contacts));
    if (c.contacts == 100) {
      EXPECT_TRUE(lines[25 + 34].starts_with("\f")) << "page 1 holds its 59 lines";
      EXPECT_TRUE(lines[59 + 7 + 52].starts_with("\f")) << "page 2 too";
    }
  }
}

TEST(ContestReport, ContactsThatDoNotDecodeEarnNothing) {
  ReportRun run;
  run.write_log({{144, "SM3ABC", 12.33, "59    ", "59    ", "", "SSB", ""},
                 {144, "OH2XYZ", 12.34, "59    ", "59    ", "XX00", "SSB", ""},
                 {144, "SM0ABC", 12.35, "59    ", "59    ", "JO89XJ", "SSB", ""}});
  run.report("x<Enter>");
  ASSERT_TRUE(run.ended) << "one message in the run, however many contacts";
  const auto lines = run.report_lines();
  EXPECT_EQ(lines[25].substr(56), "    0.0       0           ");
  EXPECT_EQ(lines[26].substr(56), "    0.0       0           ");
  EXPECT_EQ(lines[27].substr(56), "    0.0       1           ") << "home: under 0.1 km";
  EXPECT_EQ(lines[33], "      Number of call-prefix    2");
  EXPECT_EQ(lines[34], "      Number of QTH-squares    1");
}

TEST(ContestReport, AHomeLocatorThatDoesNotDecodeGivesNoDistances) {
  ReportRun run;
  run.machine.write_file("ZEPRAN.CNF", station_config("62", ""));
  run.write_log(contacts(2));
  run.report("x<Enter>");
  ASSERT_TRUE(run.ended) << "its message only";
  const auto lines = run.report_lines();
  EXPECT_EQ(lines[16].substr(0, 45), "       QTH          :       Long.   0, 0 East");
  EXPECT_EQ(lines[25].substr(56), "    0.0       0           ");
  EXPECT_EQ(lines[11], std::string(15, ' ') + "! Best QRB      0 km, Stn         (      )!");
}

TEST(ContestReport, AbandonedRunsLeaveNoReport) {
  const struct {
    const char* why;
    std::function<void(ReportRun&)> arrange;
    const char* keys_ahead;
    const char* message;
  } cases[] = {
      {"no configuration", [](ReportRun& r) { r.ui.settings.config_missing = true; }, "",
       "    No config data given !"},
      {"no log", [](ReportRun& r) { std::filesystem::remove(r.machine.dir / "QTHREC.REC"); }, "",
       "    No QSO records stored !"},
      {"a folder in place of the log",
       [](ReportRun& r) {
         std::filesystem::remove(r.machine.dir / "QTHREC.REC");
         std::filesystem::create_directory(r.machine.dir / "QTHREC.REC");
       },
       "", "    No QSO records stored !"},
      {"100 lines per page",
       [](ReportRun& r) { r.machine.write_file("ZEPRAN.CNF", station_config("103")); }, "", ""},
      {"Esc", [](ReportRun&) {}, "x<Esc>", ""},
      {"Ctrl-C", [](ReportRun&) {}, "x<Ctrl-C>", ""},
      {"Esc after an extended key", [](ReportRun&) {}, "<F1><F1><Esc>", ""},
      {"a folder of the report's name",
       [](ReportRun& r) { std::filesystem::create_directory(r.machine.dir / "V3-06-12.PRI"); }, "",
       "   That name is no regular file !"},
      {"a folder of the work file's name",
       [](ReportRun& r) { std::filesystem::create_directory(r.machine.dir / "V3-06-12.PRI.NEW"); },
       "", "  The report file cannot be written !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto arranged = [&](ReportRun& run) {
      run.write_log(contacts(60));
      c.arrange(run);
      run.machine.keyboard.type_ahead(c.keys_ahead);
    };
    ReportRun held;
    arranged(held);
    held.report("");
    EXPECT_EQ(held.message(), c.message);

    ReportRun run;
    arranged(run);
    run.report(*c.message ? "<Enter>" : "");
    EXPECT_TRUE(run.ended) << "no key waited for after the message";
    EXPECT_FALSE(std::filesystem::is_regular_file(run.machine.dir / "V3-06-12.PRI"));
    EXPECT_EQ(run.machine.row(8), std::string(80, ' ')) << "the window is closed";
    EXPECT_EQ(run.last_report_name, "V3-06-12");
  }
}

TEST(ContestReport, AbandoningKeepsTheOlderReportAsTheBackupOnly) {
  ReportRun run;
  run.write_log(contacts(2));
  run.machine.write_file("V3-06-12.PRI", "older");
  run.machine.keyboard.type_ahead("xx<Esc>");
  run.report("");
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.machine.read_file("V3-06-12.BAK"), "older");
  EXPECT_FALSE(run.machine.files.exists("V3-06-12.PRI"));
}

TEST(ContestReport, OneKeyWaitingAtTheStartIsDropped) {
  ReportRun run;
  run.write_log(contacts(2));
  run.machine.keyboard.type_ahead("<Esc>");
  run.report("");
  EXPECT_EQ(run.text(8, 9, 52), kCompleted);
}

TEST(ContestReport, ClassAndNotesFromTheLogVariant) {
  const struct {
    LogVariant variant;
    const char* name;
    const char* title;
    const char* rig;
    const char* notes;
  } cases[] = {
      {{1, true}, "H3-06-12", "         H F   L O G", "FT-1000 HF", "Test mess"},
      {{2, false}, "V3-06-12", "         V H F   L O G", "IC-275 VHF", "Dont fill"},
      {{3, true}, "U3-06-12", "         U H F   L O G", "IC-475 UHF", "Test mess"},
      {{4, false}, "S3-06-12", "         S H F   L O G", "SHF transverter", "Dont fill"},
      {{0, false}, "3-06-12", "", "FT-1000 HF", "Dont fill"},
      {{5, false}, "3-06-12", "", "FT-1000 HF", "Dont fill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRun run;
    run.write_log({});
    run.report("<Enter>", c.variant);
    EXPECT_EQ(run.last_report_name, c.name);
    const auto lines = run.report_lines();
    const size_t title_lines = *c.title ? 1 : 0;
    if (title_lines) {
      EXPECT_EQ(lines[1], std::string(15, ' ') + c.title);
    }
    EXPECT_EQ(lines[16 + title_lines], std::string("       Rig Tx / Rx  : ") + c.rig);
    EXPECT_EQ(lines[21 + title_lines].substr(70), std::string(" ") + c.notes);
  }
}

}  // namespace
}  // namespace contest
