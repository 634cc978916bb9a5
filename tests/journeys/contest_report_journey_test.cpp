// The real program in a real terminal: a VHF test from the contest menu
// through the editor, the questions and the report, then the report printed
// on a CUPS printer of the test's own and converted for packet radio; and
// with --station-log, the report of a station folder's whole station.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "contest/log/qso_test_records.hpp"
#include "contest/report/report_run.hpp"
#include "contest/station_log/journal_lines.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "platform/cp437.hpp"
#include "support/private_cupsd.hpp"

namespace journeys {
namespace {

class ContestReportJourney : public JourneyTest {
 protected:
  void SetUp() override {
    if (!testing_support::PrivateCupsd::installed()) {
      GTEST_SKIP() << "cupsd is not installed (scripts/test installs it)";
    }
    cupsd.start();
    cupsd.add_queue("zepran", true);
    session.add_environment("CUPS_SERVER=" + cupsd.server());
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary) << contest::station_config();
  }
  testing_support::PrivateCupsd cupsd;
};

TEST_F(ContestReportJourney, VhfTestReportedPrintedAndConvertedForPacketRadio) {
  suggestions_off();
  open_vhf_editor(session);
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered, new log"));
  enter({"", "oh2xyz", "1210", "599", "579", "kp20le", "cw"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   2)"));
  enter({"432", "dl1abc", "1220", "59", "57", "jo62qm", "ssb"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   3)"));
  enter({"144", "sm5abc", "1230", "59", "59", "jo89xj", "cw"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   4)"));
  escape();

  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  enter({"NAC VHF", "1993-06-12", ""});
  ASSERT_TRUE(session.shows(9, 9, "       It is named V3-06-12.PRI"));
  Screen s = session.capture();
  EXPECT_EQ(s.text(8, 9, 47), " Log for the contest is saved on disk !") << s.dump();
  EXPECT_EQ(s.text(10, 9, 42), "       Press any key to continue !");
  EXPECT_EQ(s.backgrounds(9, 9, 52), std::string(44, '4'));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));

  const std::string report = file("V3-06-12.PRI");
  EXPECT_NE(report.find("               Contest NAC VHF   Date 1993-06-12\r\n"), std::string::npos);
  EXPECT_NE(report.find("! Total points  :     2721"), std::string::npos) << report;
  EXPECT_NE(report.find("! Best QRB    817 km, Stn   DL1ABC(JO62QM)!"), std::string::npos);
  EXPECT_NE(report.find("    12.10  OH2XYZ    599     579     KP20LE   144   CW    402.6     403"
                        "           \r\n    12.20  DL1ABC    59      57      JO62QM   432  SSB"
                        "    816.8     817           \r\n    12.30  SM5ABC    59      59      "
                        "JO89XJ   144   CW      0.0       1           \r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("      Total Points    1221 + (   3 * 500) =    2721\r\n"),
            std::string::npos);
  EXPECT_TRUE(report.ends_with("          (  made by zepran v 4.1 )\r\n"));

  session.press({"p", "Enter"});
  ASSERT_TRUE(session.shows(9, 29, "V3-06-12.pri"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry)) << "printed, closed";
  const std::string sent = platform::cp437::to_utf8_text(report);
  EXPECT_EQ(cupsd.wait_for_printed(sent.size()), sent) << "the whole report reached the printer";

  session.press({"o", "Enter"});
  ASSERT_TRUE(session.shows(9, 29, "V3-06-12.pri"));
  session.press({"Enter"});
  ASSERT_TRUE(session.shows(11, 10, "Output file named  V3-06-12.PAC"));
  const std::string packet = file("V3-06-12.PAC");
  EXPECT_NE(packet.find("Post address : Storgatan 1, 352 30 V{xj|\r\n"), std::string::npos)
      << packet;
  EXPECT_EQ(packet.size(), report.size());
  escape();
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  escape();
  ASSERT_TRUE(session.wait_for(" Calculate direction and distance from qth-locator"));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

class StationReportJourney : public JourneyTest {};

TEST_F(StationReportJourney, TheMenusReportHoldsTheWholeStation) {
  using namespace std::chrono_literals;
  const contest::StationLine own = {
      "A", 1, 12h + 30min, {144, "SM5ABC", 12.30, "59    ", "59    ", "JO89XJ", "CW", ""}};
  const contest::StationLine others = {
      "B", 1, 12h + 10min, {144, "OH2XYZ", 12.10, "599   ", "579   ", "KP20LE", "CW", ""}};
  std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary) << contest::station_config();
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary)
      << contest::log_of({own.record});
  std::ofstream(session.work_dir() / "QTHREC.NET", std::ios::binary)
      << "ZEPRNET1\n" + contest::got_line(1, 1, own) + contest::got_line(2, 2, others);
  suggestions_off();
  open_vhf_editor(session, {"--station-log"});
  ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
  session.press({"n"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered (   2)")) << "the position's own log";
  escape();
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  enter({"NAC VHF", "1993-06-12", ""});
  ASSERT_TRUE(session.shows(9, 9, "       It is named V3-06-12.PRI"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));

  const std::string report = file("V3-06-12.PRI");
  EXPECT_NE(report.find("! Number of QSO :        2"), std::string::npos) << report;
  EXPECT_NE(report.find("    12.10  OH2XYZ    599     579     KP20LE   144   CW    402.6     403"
                        "           \r\n    12.30  SM5ABC    59      59      JO89XJ   144   CW"
                        "      0.0       1           \r\n"),
            std::string::npos)
      << "in station order: " << report;
  escape();
  ASSERT_TRUE(session.wait_for(" Calculate direction and distance from qth-locator"));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

TEST(StationLogOption, RefusedInAFolderWithoutAStation) {
  TmuxSession session;
  session.start(ZEPRAN_BINARY, {"--station-log"});
  EXPECT_EQ(session.wait_for_exit(), "exited 1");
  EXPECT_EQ(session.program_errors(),
            "zepran: --station-log needs a station folder, and there is no QTHREC.NET here "
            "(--station nats://HOST:PORT --position NAME joins one)\n");
  EXPECT_EQ(session.sanitizer_report(), "");
}

TEST(StationLogOption, RefusedWhenItsStationCannotBeRead) {
  TmuxSession session;
  std::ofstream(session.work_dir() / "QTHREC.NET", std::ios::binary) << "not a station log\n";
  session.start(ZEPRAN_BINARY, {"--station-log"});
  EXPECT_EQ(session.wait_for_exit(), "exited 1");
  EXPECT_EQ(session.program_errors(),
            "zepran: QTHREC.NET cannot be read, so --station-log has no station to report\n");
}

}  // namespace
}  // namespace journeys
