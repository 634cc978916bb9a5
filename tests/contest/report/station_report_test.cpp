// The report of the whole station: position A's folder, whose QTHREC.NET
// holds A's and B's QSOs, reported in station order, the later QSO of a dupe
// listed and earning nothing; a folder that is no station's, or whose
// QTHREC.NET cannot be read, leaves no report.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/station_log/journal_lines.hpp"
#include "platform/cp437.hpp"
#include "report_run.hpp"

namespace contest {
namespace {

using namespace std::chrono_literals;

// A's QSOs, the second still in the outbox.
const StationLine kA1 = {
    "A", 1, 12h + 5min + 20s, {144, "SM5ABC", 12.05, "59    ", "59    ", "JO89XJ", "SSB", ""}};
const StationLine kA2 = {
    "A", 2, 12h + 14min + 10s, {432, "LA9QL", 12.14, "59    ", "57    ", "JO59JX", "SSB", ""}};
const StationLine kA3 = {
    "A", 3, 12h + 31min, {144, "G4ABC", 12.31, "59    ", "55    ", "IO91WM", "SSB", ""}};
// B's: a dupe of A's first QSO from further away than any other, one
// deleted, and one stored long after it was worked.
const StationLine kB1 = {
    "B", 1, 12h + 10min + 40s, {144, "OH2XYZ", 12.10, "599   ", "579   ", "KP20LE", "CW", ""}};
const StationLine kB2 = {
    "B", 2, 12h + 20min + 5s, {144, "SM5ABC", 12.20, "59    ", "59    ", "KM72", "SSB", ""}};
const StationLine kB3 = {
    "B", 3, 12h + 25min, {144, "DL1ABC", 12.25, "59    ", "59    ", "JO62QM", "SSB", ""}, true};
const StationLine kB4 = {
    "B", 4, 12h + 30min + 40s, {144, "ES5Q", 12.08, "59    ", "59    ", "KO29XX", "SSB", ""}};

std::string station_journal() {
  std::string text = "ZEPRNET1\n";
  text += got_line(1, 1, kA1) + got_line(2, 11, kB1) + got_line(3, 12, kB2) + out_line(1, 2, kA2);
  text += got_line(4, 13, kB3) + got_line(5, 3, kA3) + got_line(6, 14, kB4);
  return text;
}

struct StationFolderReport : ReportRun {
  StationFolderReport() {
    write_log({kA1.record, kA2.record, kA3.record});
    machine.write_file("QTHREC.NET", station_journal());
  }
};

// The distances are those of the hand-checked report in tests/golden for
// the same locators (KM72 is 4X4AB's there); with B and F and a bonus of 500
// the points are the whole km, 1 for the QSO at home, 0 for the dupe.
const char* const kStationReport[] = {
    "                                                              Page  1 ( 1 )",
    "                        V H F   L O G",
    "",
    "               Contest NAC VHF   Date 1993-06-12",
    "",
    "               ___________________________________________",
    "               !                                         !",
    "               ! Callsign      :   SM0XYZ                !",
    "               ! Total points  :     5202                !",
    "               ! QTH-loc       :   JO89XJ                !",
    "               ! Number of QSO :        6                !",
    "               ! Best QRB   1434 km, Stn    G4ABC(IO91WM)!",
    "               !_________________________________________!",
    "",
    "       Name of opr  : Ann Operator , SM0XYZ",
    "       Post address : Storgatan 1, 352 30 Växjö",
    "       QTH          : JO89XJ      Long.  17,55 East    Lat.   59,23 North",
    "       Rig Tx / Rx  : IC-275 VHF",
    "       Antenna      : 9 el Yagi",
    "",
    "    ----------------------------------------------------------------------------",
    "    TIME   STATION     REPORT         QTH    BAND  MODE    QRB    POINT     NOTS",
    "    GMT      CALL    SENT    RCVD     LOC    MHz           KM          Dont fill",
    "    ----------------------------------------------------------------------------",
    "",
    "    12.05  SM5ABC    59      59      JO89XJ   144  SSB      0.0       1           ",
    "    12.08  ES5Q      59      59      KO29XX   144  SSB    455.0     455           ",
    "    12.10  OH2XYZ    599     579     KP20LE   144   CW    402.6     403           ",
    "    12.14  LA9QL     59      57      JO59JX   432  SSB    408.7     409           ",
    "    12.20  SM5ABC    59      59        KM72   144  SSB   3246.5       0           ",
    "    12.31  G4ABC     59      55      IO91WM   144  SSB   1433.5    1434           ",
    "",
    "      Points and statistics for the contest",
    "",
    "      Total Points    2702 + (   5 * 500) =    5202",
    "      Number of worked QSO     6",
    "      Number of call-prefix    5",
    "      Number of QTH-squares    5",
    "",
    "      Worked Call-prefix",
    "              ES G  LA OH SM ",
    "",
    "      Worked QTH Squares",
    "              IO91 JO59 JO89 KO29 KP20 ",
    "",
    "",
    "",
    "      Operator signature ..........................",
    "",
    "          (  made by zepran v 4.1 )",
};

TEST(StationReport, HoldsTheWholeStationInStationOrder) {
  StationFolderReport run;
  run.report("<Enter>", {2, false}, ReportScope::station);
  ASSERT_TRUE(run.ended);
  std::string expected;
  for (const char* line : kStationReport) expected += std::string(line) + "\r\n";
  EXPECT_EQ(platform::cp437::to_utf8_text(run.report_file()), expected);
}

TEST(StationReport, WithoutItTheReportIsThePositionsOwn) {
  StationFolderReport station_folder;
  station_folder.report("<Enter>");
  ReportRun own_folder;
  own_folder.write_log({kA1.record, kA2.record, kA3.record});
  own_folder.report("<Enter>");
  ASSERT_TRUE(station_folder.ended && own_folder.ended);
  EXPECT_EQ(station_folder.report_file(), own_folder.report_file());
  EXPECT_NE(own_folder.report_file().find("Number of QSO :        3"), std::string::npos);
}

TEST(StationReport, NoStationOrAnUnreadableOneLeavesNoReport) {
  const struct {
    const char* case_name;
    const char* journal;  // nothing: no QTHREC.NET
    const char* message;
  } cases[] = {
      {"no station", nullptr, "  No station log here (QTHREC.NET) !"},
      {"not a journal", "ZEPRAN.CNF\n", "  QTHREC.NET cannot be read !"},
      {"empty", "", "  QTHREC.NET cannot be read !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.case_name);
    ReportRun run;
    run.write_log({kA1.record});
    if (c.journal) run.machine.write_file("QTHREC.NET", c.journal);
    run.report("", {2, false}, ReportScope::station);
    EXPECT_EQ(run.message(), c.message);
    ReportRun after_the_key;
    after_the_key.write_log({kA1.record});
    if (c.journal) after_the_key.machine.write_file("QTHREC.NET", c.journal);
    after_the_key.report("<Enter>", {2, false}, ReportScope::station);
    EXPECT_TRUE(after_the_key.ended);
    EXPECT_FALSE(after_the_key.machine.files.exists("V3-06-12.PRI"));
  }
}

TEST(StationReport, AStationOfNoQsosNeedsNoLog) {
  ReportRun run;
  run.machine.write_file("QTHREC.NET", "ZEPRNET1\n");
  run.report("<Enter>", {2, false}, ReportScope::station);
  ASSERT_TRUE(run.ended);
  EXPECT_NE(run.report_file().find("Number of QSO :        0"), std::string::npos);
}

}  // namespace
}  // namespace contest
