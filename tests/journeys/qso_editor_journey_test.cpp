// The real program in a real terminal: a VHF log typed, corrected, cut and
// added to in the QSO editor, then read back from QTHREC.REC.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/log/qso_test_records.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using contest::QsoRecord;
using contest::stored;

// The editor as the forms of the screens have it: field by field.
class QsoEditorJourney : public JourneyTest {
 protected:
  void SetUp() override { suggestions_off(); }

  // With a home locator, so that the report after the questions shows no message.
  void put_config() {
    std::ofstream out(session.work_dir() / "ZEPRAN.CNF", std::ios::binary);
    out << testing_support::config_image(
        {"", "", "", "JO99AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  }

  // The main menu's contest entry, then the VHF test.
  void open_vhf_editor() {
    put_config();
    journeys::open_vhf_editor(session);
    ASSERT_TRUE(header_reads("QSO to bee entered, new log"));
  }

  ::testing::AssertionResult header_reads(const std::string& text) {
    return session.wait_until("header \"" + text + "\"", [&](const Screen& s) {
      return s.shows(5, 10, text) && !s.contains("Error !") && !s.contains("( Y or N )");
    });
  }

  // Answers the question in the message box once it is shown.
  ::testing::AssertionResult answer(const char* question, const char* key) {
    auto shown = session.wait_for(question);
    if (!shown) return shown;
    session.press({key});
    return ::testing::AssertionSuccess();
  }

  std::vector<QsoRecord> log_records() const {
    const std::string log = file("QTHREC.REC");
    EXPECT_EQ(log.size() % contest::kQsoRecordSize, 0u);
    return contest::records_in(log);
  }
};

TEST_F(QsoEditorJourney, AWorkFileHoldingTheOnlyCopyBecomesTheLogAgain) {
  const std::vector<QsoRecord> three = {
      stored({144, "SM5ABC", 12.3, "599", "579", "JO89AB", "SSB", ""}),
      stored({432, "DL1XYZ", 13.05, "59", "57", "JO62", "CW", ""}),
      stored({144, "OH2ABC", 14, "599", "599", "KP20", "CW", ""})};
  {
    std::ofstream(session.work_dir() / "QTHREC.TMP", std::ios::binary) << contest::log_of(three);
    std::ofstream config(session.work_dir() / "ZEPRAN.CNF", std::ios::binary);
    config << testing_support::config_with_colours("14", "1", "4", "0");
  }
  journeys::open_vhf_editor(session);
  ASSERT_TRUE(session.wait_for("QTHREC.TMP is the log QTHREC.REC again !"));
  session.press({"Space"});
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "n"));
  ASSERT_TRUE(header_reads("QSO to bee entered (   4)   "));
  EXPECT_EQ(log_records(), three);
  EXPECT_FALSE(std::filesystem::exists(session.work_dir() / "QTHREC.TMP"));
}

// A pipe's reader waits for a writer: opened as a file, it would hang the program.
TEST_F(QsoEditorJourney, APipeNamedQthrecQidIsToldInOneLineAndTheProgramAnswersKeys) {
  const auto side_file = session.work_dir() / "QTHREC.QID";
  ASSERT_EQ(::mkfifo(side_file.c_str(), 0644), 0);
  const std::string log =
      contest::log_of({stored({144, "SM5ABC", 12.3, "599", "579", "JO89AB", "SSB", ""})});
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary) << log;
  std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary) << contest::station_config();
  journeys::open_vhf_editor(session);
  ASSERT_TRUE(session.wait_for("QTHREC.QID is no regular file: move it !"));
  session.press({"Space"});
  // The entry goes on without the editor, as it does when the log cannot be opened.
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  escape();
  ASSERT_TRUE(session.wait_for(" Log for the contest is saved on disk !"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(journeys::kVhfEntry)) << "back at the contest menu";
  escape();
  ASSERT_TRUE(session.wait_for(journeys::kMainMenuPrompt));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
  EXPECT_EQ(std::filesystem::status(side_file).type(), std::filesystem::file_type::fifo);

  // The command line's export too, under a deadline of its own.
  const std::string command = "cd '" + session.work_dir().string() + "' && timeout 60 '" +
                              ZEPRAN_BINARY + "' export adif --date 2026-09-05 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[256];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
  EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1);
  EXPECT_EQ(said, "zepran export: QTHREC.QID is no regular file: nothing exported\n");
  EXPECT_EQ(file("QTHREC.REC"), log);
}

// Bytes of a crafted log reach the terminal as their glyphs, never as controls.
TEST_F(QsoEditorJourney, ControlBytesOfALoggedQsoShowAsGlyphsInTheirFields) {
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary)
      << contest::log_of({stored({144, "SM5\rPWNS", 12.3, "599", "579", "\x1b[5m\a\b", "SSB", ""}),
                          stored({144, "SM0B", 12.4, "599", "579", "JO89", "SSB", ""})});
  put_config();
  journeys::open_vhf_editor(session);
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "n"));
  ASSERT_TRUE(header_reads("QSO to bee entered (   3)"));
  session.press({"Up"});
  ASSERT_TRUE(header_reads("QSO number    2"));
  session.press({"Up"});
  ASSERT_TRUE(session.wait_until("the crafted QSO", [](const Screen& s) {
    return s.shows(5, 10, "QSO number    1") && s.shows(9, 25, "SM5♪PWNS    ") &&
           s.shows(13, 25, "←[5m•◘ ");
  }));
  const Screen s = session.capture();
  EXPECT_FALSE(s.contains("PWNS(")) << s.dump();
  escape();
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
}

TEST_F(QsoEditorJourney, ThreeQsosCorrectedCutAndAddedToAreOnDiskRecordByRecord) {
  open_vhf_editor();
  Screen s = session.capture();
  EXPECT_EQ(s.text(24, 1, 79),
            "    F9 - delete present QSO      │      F10 - insert new QSO after present     ")
      << s.dump();
  EXPECT_EQ(s.text(6, 9, 43), " Please enter your data for the QSO");
  EXPECT_EQ(s.text(8, 25, 32), "144     ");
  EXPECT_EQ(s.backgrounds(8, 25, 32), "44444444");

  enter({"", "sm5abc", "1230"});
  ASSERT_TRUE(session.wait_until("the time with its point", [](const Screen& screen) {
    return screen.text(10, 25, 31) == "12.30  ";
  }));
  enter({"599", "579", "jo89ab", "ssb"});
  ASSERT_TRUE(header_reads("QSO to bee entered (   2)   "));
  EXPECT_EQ(log_records().size(), 1u) << "on disk before the next key";
  enter({"432", "dl1xyz", "1305", "59", "57", "jo62", ""});
  ASSERT_TRUE(header_reads("QSO to bee entered (   3)   "));
  enter({"", "oh2abc", "1400", "599", "599", "kp20", "cw"});
  ASSERT_TRUE(header_reads("QSO to bee entered (   4)   "));

  // Back to QSO 2 and correct it.
  session.press({"Up"});
  ASSERT_TRUE(header_reads("QSO number    3"));
  s = session.capture();
  EXPECT_EQ(s.text(9, 25, 36), "OH2ABC      ") << s.dump();
  EXPECT_EQ(s.text(10, 25, 31), "14.00  ");
  session.press({"Up"});
  ASSERT_TRUE(header_reads("QSO number    2"));
  enter({"", "dl2xyz", "1306", "59", "56", "jo62qm", ""});
  ASSERT_TRUE(session.wait_until("QSO 2 rewritten", [](const Screen& screen) {
    return screen.text(9, 25, 36) == "DL2XYZ      " && screen.text(5, 10, 24) == "QSO number    2";
  }));

  // Delete QSO 1: the corrected QSO takes its number.
  session.press({"Up"});
  ASSERT_TRUE(header_reads("QSO number    1"));
  session.press({"F9"});
  ASSERT_TRUE(answer("Sure to delete ? ( Y or N )", "y"));
  ASSERT_TRUE(session.wait_until("QSO 1 gone", [](const Screen& screen) {
    return screen.text(9, 25, 36) == "DL2XYZ      " && !screen.contains("Sure to delete");
  }));

  // Insert a QSO after it and complete it.
  session.press({"F10"});
  ASSERT_TRUE(answer("Sure to insert ? ( Y or N )", "y"));
  ASSERT_TRUE(header_reads("QSO number    2"));
  enter({"", "sm7xyz", "1500", "55", "55", "jo65", ""});
  ASSERT_TRUE(session.wait_until("the inserted QSO completed", [](const Screen& screen) {
    return screen.text(9, 25, 36) == "SM7XYZ      " && screen.text(8, 25, 32) == "144     ";
  }));

  session.press({"Escape"});
  ASSERT_TRUE(session.wait_for("Please answer the questions !"));
  s = session.capture();
  EXPECT_EQ(s.text(24, 1, 79), std::string(79, ' ')) << s.dump();
  EXPECT_EQ(s.backgrounds(24, 1, 79), std::string(79, '0'));
  EXPECT_EQ(log_records(),
            (std::vector<QsoRecord>{
                stored({432, "DL2XYZ", 13.06, "59    ", "56    ", "JO62QM", "SSB", ""}),
                stored({144, "SM7XYZ", 15.0, "55    ", "55    ", "JO65", "CW", ""}),
                stored({432, "OH2ABC", 14.0, "599   ", "599   ", "KP20", "CW", ""}),
            }));
  EXPECT_FALSE(std::filesystem::exists(session.work_dir() / "QTHREC.TMP"));

  // Out through the test questions, the report and both menus.
  session.press({"Escape"});
  ASSERT_TRUE(session.wait_for(" Log for the contest is saved on disk !"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"Escape"});
  ASSERT_TRUE(session.wait_until("the main menu", [](const Screen& screen) {
    return screen.contains(" Calculate direction and distance from qth-locator");
  }));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

TEST_F(QsoEditorJourney, AltWithANonLetterIsIgnoredAndLeavesNothing) {
  open_vhf_editor();
  session.type("4");
  for (const char* key : {"M-1", "M-Enter", "M-,"}) {
    SCOPED_TRACE(key);
    session.press({key});
    std::this_thread::sleep_for(300ms);
  }
  session.type("32");
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the band typed around the Alt keys", [](const Screen& s) {
    return s.text(8, 25, 32) == "432     " && s.contains(" Please enter your data for the QSO");
  }));
  EXPECT_FALSE(session.capture().contains("Please answer the questions !"));
}

TEST_F(QsoEditorJourney, AQsoPastTheFileSizeLimitIsNotSavedAndTheLogStaysWhole) {
  // One record short of 4 KiB, so that the next one crosses the limit.
  constexpr int kLimitKib = 4;
  constexpr size_t kRecords = kLimitKib * 1024 / contest::kQsoRecordSize;
  const QsoRecord kept = stored({144, "SM5ABC", 12.3, "599   ", "579   ", "JO89AB", "SSB", ""});
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary)
      << contest::log_of(std::vector<QsoRecord>(kRecords, kept));
  session.limit_file_size(kLimitKib);
  put_config();
  ASSERT_NO_FATAL_FAILURE(journeys::open_vhf_editor(session));
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "n"));
  ASSERT_TRUE(header_reads("QSO to bee entered (  " + std::to_string(kRecords + 1) + ")"));
  enter({"", "dl1xyz", "1305", "59", "57", "jo62", ""});
  ASSERT_TRUE(session.wait_for(" QSO not saved: writing QTHREC.REC failed"));
  EXPECT_EQ(log_records(), std::vector<QsoRecord>(kRecords, kept));
  session.press({"Enter"});
  ASSERT_TRUE(header_reads("QSO to bee entered (  " + std::to_string(kRecords + 1) + ")"));
  EXPECT_EQ(session.wait_for_exit(1000ms), "still running");
}

// An operator who answers Y twice in one run: leaving the editor to see the
// report and coming back is normal in a contest.
TEST_F(QsoEditorJourney, YesTwiceToTheOldFileQuestionKeepsTheWholeLog) {
  std::vector<QsoRecord> contest_log;
  for (int n = 0; n < 67; ++n) {
    contest_log.push_back(
        stored({144, "SM" + std::to_string(n) + "ABC", 12 + n / 60 + n % 60 / 100.0, "599   ",
                "579   ", "JO89AB", "CW", ""}));
  }
  const std::string sixty_seven = contest::log_of(contest_log);
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary) << sixty_seven;
  put_config();
  const auto into_the_editor_again = [this] {
    escape();
    ASSERT_TRUE(session.wait_for("Please answer the questions !"));
    escape();
    ASSERT_TRUE(session.wait_for(" Log for the contest is saved on disk !"));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kVhfEntry));
    session.press({"v", "Enter"});
  };
  ASSERT_NO_FATAL_FAILURE(journeys::open_vhf_editor(session));
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "y"));
  ASSERT_TRUE(answer(" The old log is kept as QTHREC.BAK !", "Space"));
  ASSERT_TRUE(header_reads("QSO to bee entered, new log"));
  // Nothing shows through between the form and the panel.
  const Screen s = session.capture();
  for (int row = 4; row <= 17; ++row) EXPECT_EQ(s.text(row, 46, 46), " ") << s.dump();

  ASSERT_NO_FATAL_FAILURE(into_the_editor_again());
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "y"));
  ASSERT_TRUE(answer(" Empty log: every backup stays as it was !", "Space"));
  ASSERT_TRUE(header_reads("QSO to bee entered, new log"));
  EXPECT_EQ(file("QTHREC.BAK"), sixty_seven);

  // Once the new log has a QSO, the next new log moves the contest on to .BA1.
  enter({"", "dl1xyz", "1305", "59", "57", "jo62", ""});
  ASSERT_TRUE(header_reads("QSO to bee entered (   2)   "));
  const std::string one_qso = file("QTHREC.REC");
  ASSERT_NO_FATAL_FAILURE(into_the_editor_again());
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "y"));
  ASSERT_TRUE(answer(" Old log QTHREC.BAK, the one before .BA1 !", "Space"));
  ASSERT_TRUE(header_reads("QSO to bee entered, new log"));
  EXPECT_EQ(file("QTHREC.BA1"), sixty_seven);
  EXPECT_EQ(file("QTHREC.BAK"), one_qso);
}

// The HF editor, which has the notes row, on a log of three QSOs.
TEST_F(QsoEditorJourney, EnterThroughAStoredQsoKeepsItAndABlankEmptiesTheNotes) {
  const std::vector<QsoRecord> three = {
      stored({14, "SM5ABC", 12.3, "599001", "579012", "JO89AB", "CW", "Nr 012"}),
      stored({14, "DL1XYZ", 13.05, "599002", "599101", "JO62", "CW", "Nr 101"}),
      stored({14, "OH2ABC", 14, "599003", "589077", "KP20", "CW", "Nr 077"})};
  std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary) << contest::log_of(three);
  put_config();
  open_contest_menu(session);
  ASSERT_TRUE(session.wait_for(" enter data for Hf test and make contest-log"));
  session.press({"h", "Enter"});
  ASSERT_TRUE(answer(" Delete old file ? ( Y or N )", "n"));
  ASSERT_TRUE(header_reads("QSO to bee entered (   4)   "));
  session.press({"Up"});
  session.press({"Up"});
  ASSERT_TRUE(header_reads("QSO number    2"));

  // The time corrected, Enter through every other field. The screen shows
  // the typed time before the last Enter stores it: the file is waited for.
  enter({"", "", "1306", "", "", "", "", ""});
  std::vector<QsoRecord> expected = three;
  expected[1] = stored({14, "DL1XYZ", 13.06, "599002", "599101", "JO62", "CW", "Nr 101"});
  ASSERT_TRUE(eventually("QSO 2 rewritten", [&] { return log_records() == expected; }))
      << testing::PrintToString(log_records());
  ASSERT_TRUE(session.wait_until("QSO 2 shown as stored", [](const Screen& screen) {
    return screen.text(10, 25, 31) == "13.06  " && screen.text(9, 25, 36) == "DL1XYZ      " &&
           screen.text(5, 10, 24) == "QSO number    2";
  }));

  // A blank in the notes empties them, and nothing else.
  enter({"", "", "", "", "", "", "", " "});
  expected[1].notes.clear();
  ASSERT_TRUE(eventually("the notes emptied", [&] { return log_records() == expected; }))
      << testing::PrintToString(log_records());
  ASSERT_TRUE(session.wait_until("the notes shown empty", [](const Screen& screen) {
    return screen.text(15, 29, 40) == std::string(12, ' ') &&
           screen.text(9, 25, 36) == "DL1XYZ      " && screen.text(5, 10, 24) == "QSO number    2";
  }));
}

}  // namespace
}  // namespace journeys
