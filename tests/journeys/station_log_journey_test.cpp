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

  // The position's program in its editor.
  void open_editor(TmuxSession& session, const char* position) {
    session.start(ZEPRAN_BINARY, {"--station", server.url(), "--position", position});
    ASSERT_TRUE(session.wait_for("Welcome"));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
    session.press({"m", "Enter"});
    ASSERT_TRUE(session.wait_for(kVhfEntry));
    session.press({"v", "Enter"});
    ASSERT_TRUE(session.wait_until("the editor or its old-file question", [](const Screen& s) {
      return s.contains("QSO to bee entered") || s.contains("Delete old file ?");
    }));
    if (session.capture().contains("Delete old file ?")) session.press({"n"});
    ASSERT_TRUE(session.wait_for("QSO to bee entered"));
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

  // B types the call: the station's QSO on A is named beside it.
  enter(b, {"", "sm5abc"});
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
  enter(b_again, {"", "oh1aa"});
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

}  // namespace
}  // namespace journeys
