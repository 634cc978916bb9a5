// The real program: an exchange file from the contest menu's entry E, and
// zepran export writing only the file on standard output.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/trimmed.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using testing_support::file_bytes;

void put_log(const std::filesystem::path& dir) {
  std::ofstream(dir / "ZEPRAN.CNF", std::ios::binary) << contest::station_config();
  std::ofstream(dir / "QTHREC.REC", std::ios::binary) << contest::log_of(contest::kExchangeLog);
}

// What `zepran` with these arguments prints in the folder on the stream its
// redirections leave on the pipe, and its exit status.
std::pair<std::string, int> zepran_in(const std::filesystem::path& dir,
                                      const std::string& arguments) {
  const std::string command = "cd '" + dir.string() + "' && '" + ZEPRAN_BINARY + "' " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return {out, WEXITSTATUS(pclose(pipe))};
}

TEST(ExportJourney, EntryEOfTheContestMenuWritesTheFileTheFormAskedFor) {
  TmuxSession session;
  put_log(session.work_dir());
  open_contest_menu(session);
  ASSERT_TRUE(session.wait_for(" Export log-file as EDI, Cabrillo or ADIF"));
  session.press({"e", "Enter"});
  ASSERT_TRUE(session.wait_for("Export the log as EDI, Cabrillo or ADIF file !"));
  session.type("adif");
  session.press({"Enter"});
  session.type("NAC 144");
  session.press({"Enter"});
  session.type("05.09.2026");
  session.press({"Enter"});
  for (int row = 0; row < 5; ++row) session.press({"Down"});
  session.press({"Enter"});  // the band row writes the file
  ASSERT_TRUE(session.wait_for("260905.ADI: 9 QSOs, 2 left out")) << session.capture().dump();
  const std::string adif = file_bytes(session.work_dir() / "260905.ADI");
  EXPECT_TRUE(adif.starts_with("ADIF export of the log of SM0XYZ")) << adif;
  EXPECT_NE(adif.find("<CONTEST_ID:7>NAC-144 "), std::string::npos);
  EXPECT_NE(file_bytes(session.work_dir() / "ZEPRAN.EXP").find("DATE=2026-09-05"),
            std::string::npos);
  session.press({"Escape"});
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(session.wait_for(" Please enter your choice !"));
  EXPECT_EQ(session.sanitizer_report(), "");
}

// The export form's result stands on whole words in both languages: the
// rows below the form, joined, read as the one line of the result.
TEST(ExportJourney, TheFormsResultBreaksBetweenWordsInBothLanguages) {
  const struct {
    const char* language;  // ZEPRAN.CNF's record
    const char* welcome;
    const char* main_prompt;
    const char* export_entry;
    const char* heading;
    const char* result;
  } cases[] = {
      {"0", "Welcome", kMainMenuPrompt, " Export log-file as EDI, Cabrillo or ADIF",
       "Export the log as EDI, Cabrillo or ADIF file !",
       "260905-144.EDI: 7 QSOs, 4 left out (2 other band, 1 no amateur band, 1 without time), "
       "1 dupe, 2 incomplete, score 1306"},
      {"1", "Välkommen", " Ange ditt val !", " Exportera log-fil som EDI, Cabrillo eller ADIF",
       "Exportera loggen som EDI-, Cabrillo- eller ADIF-fil !",
       "260905-144.EDI: 7 QSO, 4 utelämnade (2 annat band, 1 ej amatörband, 1 utan tid), "
       "1 dubbl, 2 ofullst, poäng 1306"},
  };
  for (const auto& c : cases) {
    TmuxSession session;
    put_log(session.work_dir());
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
        << contest::station_config("62", "JO89XJ", c.language);
    session.start(ZEPRAN_BINARY);
    ASSERT_TRUE(session.wait_for(c.welcome)) << session.capture().dump();
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(c.main_prompt));
    session.press({"m", "Enter"});
    ASSERT_TRUE(session.wait_for(c.export_entry));
    session.press({"e", "Enter"});
    ASSERT_TRUE(session.wait_for(c.heading));
    session.type("edi");
    session.press({"Enter", "Down"});
    session.type("05.09.2026");
    session.press({"Enter", "Down", "Down", "Down", "Down", "Down"});
    session.type("144");
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for("260905-144.EDI: 7 QSO")) << session.capture().dump();
    const Screen screen = session.capture();
    std::string shown;
    for (int row = 19; row <= 21; ++row) {
      std::string line = screen.text(row, 4, 76);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.empty()) continue;
      EXPECT_EQ(line.front(), ' ') << screen.dump();
      shown += (shown.empty() ? "" : " ") + line.substr(1);
    }
    EXPECT_EQ(shown, c.result) << screen.dump();
    EXPECT_TRUE(std::filesystem::exists(session.work_dir() / "260905-144.EDI"));
    session.press({"Escape"});
    ASSERT_TRUE(session.wait_for(c.export_entry));
    EXPECT_EQ(session.sanitizer_report(), "");
  }
}

TEST(ExportJourney, CommandLineWritesOnlyTheFileOnStandardOutput) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zepran-export-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  put_log(dir);
  const auto [out, status] =
      zepran_in(dir, "export cabrillo --date 2026-09-05 --output - 2>/dev/null");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(out.starts_with("START-OF-LOG: 3.0\r\n")) << out;
  EXPECT_TRUE(out.ends_with("END-OF-LOG:\r\n")) << out;

  const auto [err, failed] = zepran_in(dir, "export edi --band 150 2>&1 >/dev/null");
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(err, "zepran export: unknown band: 150 MHz\n");
  std::filesystem::remove_all(dir);
}

// The aids panel beside the editor's form and the exchange files judge a log
// by one rule: the panel's points are the Cabrillo file's claimed score.
TEST(ExportJourney, TheAidsPanelShowsTheScoreTheExchangeFilesClaim) {
  TmuxSession session;
  put_log(session.work_dir());
  open_vhf_editor(session);
  ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
  const std::string points_row = session.capture().text(14, 48, 78);
  ASSERT_TRUE(points_row.starts_with(" Points ")) << session.capture().dump();

  const auto [cabrillo, status] =
      zepran_in(session.work_dir(), "export cabrillo --date 2026-09-05 --output - 2>/dev/null");
  EXPECT_EQ(status, 0);
  const std::string tag = "\r\nCLAIMED-SCORE: ";
  const size_t claimed = cabrillo.find(tag);
  ASSERT_NE(claimed, std::string::npos) << cabrillo;
  const std::string score = cabrillo.substr(
      claimed + tag.size(), cabrillo.find('\r', claimed + 2) - claimed - tag.size());
  EXPECT_GT(std::stol(score), 0);
  EXPECT_EQ(testing_support::trimmed(points_row), " Points    " + score);

  session.press({"n"});
  session.press({"Escape"});
  EXPECT_EQ(session.sanitizer_report(), "");
}

}  // namespace
}  // namespace journeys
