// Two positions of one station, each the real program in a terminal of its
// own with a folder of its own, on a nats-server of the test's own: a QSO
// logged on A is on B's panel as worked on A, B killed and started again
// catches up, and both write the same exchange file; both panels count the
// whole station.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/private_nats_server.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using testing_support::trimmed;

class StationLogJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::PrivateNatsServer::installed()) GTEST_SKIP() << "no nats-server";
    server.start();
    for (TmuxSession* session : {&a, &b}) {
      std::ofstream(session->work_dir() / "ZEPRAN.CNF", std::ios::binary)
          << testing_support::config_image({"", "sm6xyz", "", "JO89AB", "", "", "", "", "", "", "",
                                            "", "62", "14", "1", "4", "0"});
      std::ofstream(session->work_dir() / "ZEPRAN.EXP", std::ios::binary)
          << "DATE=2026-09-05\r\nCONTEST=NAC 144\r\n";
      // The fields typed one by one.
      std::ofstream(session->work_dir() / "ZEPRAN.SUG", std::ios::binary) << "suggestions off\r\n";
    }
  }

  // The texts the way to the editor waits for, in the configuration's language.
  struct WayIn {
    const char* welcome;
    const char* main_menu;
    const char* vhf_entry;
    const char* old_file;
    const char* form;
  };
  static constexpr WayIn kEnglishWay = {"Welcome", kMainMenuPrompt, kVhfEntry, "Delete old file ?",
                                        "QSO to bee entered"};
  static constexpr WayIn kSwedishWay = {"Välkommen", " Ange ditt val !",
                                        " inmatning och utförande av Vhf test-log",
                                        "Sudda gamla filen ?", "QSO för inmatning"};

  // The position's program in its editor.
  void open_editor(TmuxSession& session, const char* position, const WayIn& way = kEnglishWay) {
    session.start(ZEPRAN_BINARY, {"--station", server.url(), "--position", position});
    ASSERT_TRUE(session.wait_for(way.welcome));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(way.main_menu));
    session.press({"m", "Enter"});
    ASSERT_TRUE(session.wait_for(way.vhf_entry));
    session.press({"v", "Enter"});
    ASSERT_TRUE(session.wait_until("the editor or its old-file question", [&](const Screen& s) {
      return s.contains(way.form) || s.contains(way.old_file);
    }));
    if (session.capture().contains(way.old_file)) session.press({"n"});
    ASSERT_TRUE(session.wait_for(way.form));
  }

  static void enter(TmuxSession& session, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      if (*text) session.type(text);
      session.press({"Enter"});
    }
  }

  static ::testing::AssertionResult sent_report_reads(TmuxSession& session,
                                                      const std::string& text) {
    return session.wait_until(
        "RST sent \"" + text + "\"",
        [&](const Screen& s) { return trimmed(s.text(11, 25, 32)) == text; }, 30s);
  }

  static ::testing::AssertionResult panel_reads(TmuxSession& session, int row,
                                                const std::string& text) {
    return session.wait_until(
        "panel row " + std::to_string(row) + " \"" + text + "\"",
        [&](const Screen& s) { return trimmed(s.text(row, 48, 78)) == text; }, 30s);
  }

  // What zepran export writes in the session's folder on standard output.
  static std::string exported(TmuxSession& session, const char* format) {
    const std::string command = "cd '" + session.work_dir().string() + "' && '" + ZEPRAN_BINARY +
                                "' export " + format + " --output - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, n);
    }
    if (pipe != nullptr) pclose(pipe);
    return out;
  }

  // The ADIF header's moment of creation is when each export was made, so
  // two exports a second apart differ there and nowhere else.
  static std::string without_creation_moment(const std::string& adif) {
    return std::regex_replace(adif, std::regex("<CREATED_TIMESTAMP:15>[0-9 ]{15}"),
                              "<CREATED_TIMESTAMP:15>");
  }

  // The form's header line and the call on it, as the session shows them.
  static ::testing::AssertionResult form_reads(TmuxSession& session, const std::string& header,
                                               const std::string& call) {
    return session.wait_until("the form \"" + header + "\" with " + call, [&](const Screen& s) {
      return trimmed(s.text(5, 10, 39)) == header && trimmed(s.text(9, 25, 36)) == call;
    });
  }

  // Whether the session's log holds the call among its records' bytes.
  static bool log_holds(TmuxSession& session, const std::string& call) {
    return testing_support::file_bytes(session.work_dir() / "QTHREC.REC").find(call) !=
           std::string::npos;
  }

  testing_support::PrivateNatsServer server;
  TmuxSession a;
  TmuxSession b;
  TmuxSession b_again;  // B's folder, started again
};

TEST_F(StationLogJourney, AQsoOnAIsWorkedOnBAndBCatchesUpAfterItsRestart) {
  open_editor(a, "A");
  open_editor(b, "B");
  ASSERT_TRUE(panel_reads(a, 9, " Station: A 144 B 144"));
  enter(a, {"", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"});

  // B types part of the call: the partial check has A's QSO; then the
  // whole call, and the station's QSO on A is named beside it.
  // The partial check is drawn as the call is typed: B has A's QSO first.
  ASSERT_TRUE(panel_reads(b, 12, " QSOs      1"));
  enter(b, {""});
  b.type("sm5");
  ASSERT_TRUE(panel_reads(b, 20, " SM5ABC(144)"));
  b.type("abc");
  b.press({"Enter"});
  ASSERT_TRUE(panel_reads(b, 11, " also worked on A 12.30"));
  EXPECT_EQ(a.sanitizer_report(), "");

  // B killed; A logs on; B started again has A's QSOs.
  b.send_signal(SIGKILL);
  ASSERT_EQ(b.wait_for_exit(), "killed by signal 9");
  enter(a, {"", "oh1aa", "1240", "59", "59", "kp20", "ssb"});
  for (const auto& entry : std::filesystem::directory_iterator(b.work_dir())) {
    std::filesystem::copy_file(entry.path(), b_again.work_dir() / entry.path().filename());
  }
  open_editor(b_again, "B");
  ASSERT_TRUE(panel_reads(b_again, 12, " QSOs      2"));
  enter(b_again, {""});
  b_again.type("oh1");
  ASSERT_TRUE(panel_reads(b_again, 20, " OH1AA(144)"));
  b_again.type("aa");
  b_again.press({"Enter"});
  ASSERT_TRUE(panel_reads(b_again, 11, " also worked on A 12.40"));

  const std::string edi = exported(a, "edi");
  EXPECT_NE(edi.find("SM5ABC"), std::string::npos) << edi;
  EXPECT_NE(edi.find("OH1AA"), std::string::npos) << edi;
  EXPECT_EQ(exported(b_again, "edi"), edi);
  const std::string adif = exported(a, "adif");
  EXPECT_NE(adif.find("<CREATED_TIMESTAMP:15>"), std::string::npos) << adif;
  EXPECT_EQ(without_creation_moment(exported(b_again, "adif")), without_creation_moment(adif));
  EXPECT_EQ(a.sanitizer_report(), "");
  EXPECT_EQ(b_again.sanitizer_report(), "");
}

TEST_F(StationLogJourney, ASwedishPositionsPanelNamesTheStationInSwedish) {
  std::ofstream(a.work_dir() / "ZEPRAN.CNF", std::ios::binary) << testing_support::config_image(
      {"", "sm6xyz", "", "JO89AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "1"});
  open_editor(a, "A", kSwedishWay);
  open_editor(b, "B");
  ASSERT_TRUE(panel_reads(a, 9, " Station: A 144 B 144"));
  enter(b, {"", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"});
  enter(a, {""});
  a.type("sm5abc");
  a.press({"Enter"});
  ASSERT_TRUE(panel_reads(a, 11, " även körd på B 12.30"));
  EXPECT_EQ(a.sanitizer_report(), "");
  EXPECT_EQ(b.sanitizer_report(), "");
}

TEST_F(StationLogJourney, TwoPositionsOnOneBandAreEachOfferedASerialOfTheirOwn) {
  for (TmuxSession* session : {&a, &b}) {
    std::ofstream(session->work_dir() / "ZEPRAN.SUG", std::ios::binary) << "suggestions on\r\n";
  }
  open_editor(a, "A");
  open_editor(b, "B");
  ASSERT_TRUE(panel_reads(a, 9, " Station: A 144 B 144"));
  // Enter passes over the time and the sent report, which hold the serials claimed.
  enter(a, {"", "sm5abc"});
  ASSERT_TRUE(sent_report_reads(a, "599001"));
  enter(b, {"", "oh1aa"});
  ASSERT_TRUE(sent_report_reads(b, "599002"));
  // B stores first and claims its next: A's serial is still its own.
  enter(b, {"599007", "kp20"});
  enter(b, {"g4abc"});
  ASSERT_TRUE(sent_report_reads(b, "599003"));
  ASSERT_TRUE(sent_report_reads(a, "599001"));
  enter(a, {"599012", "jo99ab"});
  enter(a, {"dl1x"});
  ASSERT_TRUE(sent_report_reads(a, "599004"));

  // The station's EDI file holds each QSO with the serial it was sent.
  std::string edi;
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
    edi = exported(a, "edi");
    if (edi.find("OH1AA") != std::string::npos) break;
  }
  EXPECT_NE(edi.find(";SM5ABC;2;599;001;599;012;"), std::string::npos) << edi;
  EXPECT_NE(edi.find(";OH1AA;2;599;002;599;007;"), std::string::npos) << edi;
  EXPECT_EQ(a.sanitizer_report(), "");
  EXPECT_EQ(b.sanitizer_report(), "");
}

// SM5ABC on A at 12.30 in JO99, on B at 12.35 in JO79 (later, so it scores
// nothing and JO79 is no square of the station), OH1AA on B in KP20.
TEST_F(StationLogJourney, BothPanelsCountTheWholeStationWithTheLaterDupeScoringNothing) {
  open_editor(a, "A");
  open_editor(b, "B");
  ASSERT_TRUE(panel_reads(a, 9, " Station: A 144 B 144"));
  enter(a, {"", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"});
  ASSERT_TRUE(panel_reads(a, 12, " QSOs      1"));
  enter(b, {"", "sm5abc", "1235", "59", "59", "jo79aa", "ssb"});
  enter(b, {"", "oh1aa", "1240", "59", "59", "kp20le", "ssb"});
  for (TmuxSession* session : {&a, &b}) {
    ASSERT_TRUE(panel_reads(*session, 12, " QSOs      3"));
    ASSERT_TRUE(panel_reads(*session, 13, " Squares   2"));
  }
  const auto points = [](TmuxSession& session) { return session.capture().text(14, 48, 78); };
  EXPECT_EQ(points(a), points(b));
  EXPECT_EQ(a.sanitizer_report(), "");
  EXPECT_EQ(b.sanitizer_report(), "");
}

TEST_F(StationLogJourney, BCorrectsAndDeletesAsQsosWithAltOAndAHasTheChanges) {
  open_editor(a, "A");
  open_editor(b, "B");
  enter(a, {"", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"});
  enter(a, {"", "oh1aa", "1240", "59", "59", "kp20", "ssb"});
  // B's totals count the station's QSOs once it has them.
  ASSERT_TRUE(panel_reads(b, 12, " QSOs      2"));

  // The latest of A's QSOs first, then the one before; the first corrected.
  b.press({"M-o"});
  ASSERT_TRUE(form_reads(b, "Station QSO    2 from A", "OH1AA"));
  b.press({"Up"});
  ASSERT_TRUE(form_reads(b, "Station QSO    1 from A", "SM5ABC"));
  enter(b, {"", "sm5abd", "", "", "", "", ""});
  ASSERT_TRUE(form_reads(b, "Station QSO    1 from A", "SM5ABD"));
  // Nothing waiting: the server has it.
  ASSERT_TRUE(panel_reads(b, 9, " Station: A 144 B 144"));
  // A's screen shows nothing of it; its files are looked at while it is captured.
  EXPECT_TRUE(a.wait_until("A's log corrected", [this](const Screen&) {
    return log_holds(a, "SM5ABD") && !log_holds(a, "SM5ABC") && log_holds(a, "OH1AA");
  }));
  const std::string corrected = exported(a, "edi");
  EXPECT_NE(corrected.find("SM5ABD"), std::string::npos) << corrected;
  EXPECT_EQ(corrected.find("SM5ABC"), std::string::npos) << corrected;

  // The corrected QSO deleted: the other takes its place, and A's log loses it.
  b.press({"F9"});
  ASSERT_TRUE(b.wait_for("Sure to delete ?"));
  b.press({"y"});
  ASSERT_TRUE(form_reads(b, "Station QSO    1 from A", "OH1AA"));
  EXPECT_TRUE(a.wait_until("A's log without the deleted QSO", [this](const Screen&) {
    return !log_holds(a, "SM5ABD") && log_holds(a, "OH1AA");
  }));
  const std::string after_delete = exported(a, "edi");
  EXPECT_EQ(after_delete.find("SM5ABD"), std::string::npos) << after_delete;
  EXPECT_NE(after_delete.find("OH1AA"), std::string::npos) << after_delete;

  // Esc: B's own form again, and B's log never held A's QSOs.
  b.press({"Escape"});
  ASSERT_TRUE(form_reads(b, "QSO to bee entered, new log", ""));
  EXPECT_EQ(testing_support::file_bytes(b.work_dir() / "QTHREC.REC"), "");
  EXPECT_EQ(exported(b, "edi"), after_delete);
  EXPECT_EQ(a.sanitizer_report(), "");
  EXPECT_EQ(b.sanitizer_report(), "");
}

}  // namespace
}  // namespace journeys
