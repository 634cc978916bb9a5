// The real program: an exchange file from the contest menu's entry E, and
// zepran export writing only the file on standard output; zepran map writing
// the map of the worked squares as a PNG.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"
#include "support/png_file.hpp"
#include "support/trimmed.hpp"

namespace journeys {
namespace {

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

// A shell command run in the folder: its exit status and what it wrote on
// stderr, and how long it took.
struct ShellRun {
  int status = -1;
  std::string errors;
  double seconds = 0;
};

ShellRun run_in(const std::filesystem::path& dir, const std::string& command) {
  const auto errors = dir / "errors.txt";
  const std::string line =
      "cd '" + dir.string() + "' && ( " + command + " ) 2>'" + errors.string() + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(("bash -c \"" + line + "\"").c_str());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_bytes(errors), took.count()};
}

// A full log: what would block for ever in a pipe that nobody reads.
std::filesystem::path folder_with_a_full_log() {
  const auto dir = testing_support::fresh_directory("zepran-stdout-");
  std::vector<contest::QsoRecord> full(32767, contest::kExchangeLog[0]);
  std::ofstream(dir / "ZEPRAN.CNF", std::ios::binary) << contest::station_config();
  std::ofstream(dir / "QTHREC.REC", std::ios::binary) << contest::log_of(full);
  return dir;
}

TEST(ExportJourney, StandardOutputClosedOrUnwritableIsAnErrorAtOnce) {
  const auto dir = folder_with_a_full_log();
  // The time limit only stops a hang; the test judges the status and the message.
  const std::string zepran =
      "timeout 60 '" + std::string(ZEPRAN_BINARY) + "' export adif --date 2026-09-05 --output -";
  const struct {
    const char* what;
    std::string command;
    const char* message;
  } cases[] = {
      {"closed", zepran + " >&-", "zepran export: standard output is closed\n"},
      {"open for reading only", zepran + " 1</dev/null",
       "zepran export: standard output cannot be written\n"},
      {"a pipe whose reader is gone", "set -o pipefail; " + zepran + " | true",
       "zepran export: standard output cannot be written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ShellRun run = run_in(dir, c.command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.message);
    RecordProperty(std::string("seconds, standard output ") + c.what, std::to_string(run.seconds));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "ZEPRAN.EXP")) << "nothing remembered of a failure";
  std::filesystem::remove_all(dir);
}

bool strace_installed() {
  return std::system("command -v strace >/dev/null") == 0;
}

// Started without standard input or error, the program must not give their
// numbers to the files it opens, or a message would be written into one:
// they are opened on /dev/null before anything else is.
TEST(ExportJourney, ClosedStandardInputAndErrorAreOpenedOnDevNullFirst) {
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed";
  const auto dir = testing_support::fresh_directory("zepran-closed-");
  // The leak check cannot run under a tracer; the shell closes them for the program alone.
  const ShellRun run = run_in(dir,
                              "ASAN_OPTIONS=detect_leaks=0 strace -f -o trace.txt -e "
                              "trace=openat bash -c \\\"exec '" +
                                  std::string(ZEPRAN_BINARY) + "' --version <&- 2>&-\\\"");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string trace = file_bytes(dir / "trace.txt");
  const size_t input = trace.find("openat(AT_FDCWD, \"/dev/null\", O_RDONLY) = 0");
  const size_t error = trace.find("openat(AT_FDCWD, \"/dev/null\", O_WRONLY) = 2");
  EXPECT_NE(input, std::string::npos) << trace;
  EXPECT_NE(error, std::string::npos) << trace;
  std::filesystem::remove_all(dir);
}

TEST(ExportJourney, AnExportCutShortByTheFileSizeLimitLeavesTheOlderFileWhole) {
  const auto dir = folder_with_a_full_log();
  std::ofstream(dir / "260905.ADI", std::ios::binary) << "older";
  const ShellRun run = run_in(
      dir, "ulimit -f 64; '" + std::string(ZEPRAN_BINARY) + "' export adif --date 2026-09-05");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "zepran export: the file cannot be written: 260905.ADI (a write failed)\n");
  EXPECT_EQ(file_bytes(dir / "260905.ADI"), "older");
  EXPECT_FALSE(std::filesystem::exists(dir / "260905.ADI.NEW"));
  std::filesystem::remove_all(dir);
}

TEST(ExportJourney, TheFileIsFlushedBeforeItsRenameAndTheFolderAfter) {
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed";
  const auto dir = testing_support::fresh_directory("zepran-strace-");
  put_log(dir);
  // The leak check cannot run under a tracer.
  const ShellRun run =
      run_in(dir,
             "ASAN_OPTIONS=detect_leaks=0 strace -f -o trace.txt "
             "-e trace=openat,fdatasync,fsync,rename,renameat,renameat2 '" +
                 std::string(ZEPRAN_BINARY) + "' export adif --date 2026-09-05 >/dev/null");
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<std::string> calls;
  std::istringstream trace(file_bytes(dir / "trace.txt"));
  for (std::string line; std::getline(trace, line);) calls.push_back(line);
  // The work file made new and never through a link, flushed, renamed, the folder flushed.
  const std::regex created(
      R"re(openat\(AT_FDCWD, ".*/260905\.ADI\.NEW", [A-Z_|]*O_CREAT\|O_EXCL\|O_NOFOLLOW[A-Z_|]*, 0644\) = (\d+))re");
  const std::regex folder(
      R"re(openat\(AT_FDCWD, ".*zepran-strace-[^"/]*", O_RDONLY\|O_CLOEXEC\|O_DIRECTORY\) = (\d+))re");
  std::string work_fd, folder_fd;
  std::vector<std::string> steps;
  for (const auto& call : calls) {
    std::smatch match;
    if (std::regex_search(call, match, created)) {
      work_fd = match[1];
      steps.push_back("create");
    } else if (steps.size() == 1 && call.find("fdatasync(" + work_fd + ")") != std::string::npos) {
      steps.push_back("fdatasync");
    } else if (call.find("rename") != std::string::npos &&
               call.find("260905.ADI.NEW\", \"") != std::string::npos &&
               call.find("260905.ADI\")") != std::string::npos) {
      steps.push_back("rename");
    } else if (steps.size() == 3 && std::regex_search(call, match, folder)) {
      folder_fd = match[1];
    } else if (!folder_fd.empty() && call.find("fsync(" + folder_fd + ")") != std::string::npos) {
      steps.push_back("fsync folder");
      folder_fd.clear();
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"create", "fdatasync", "rename", "fsync folder"}))
      << file_bytes(dir / "trace.txt");
  std::filesystem::remove_all(dir);
}

TEST(MapCommandJourney, TheMapOfTheLogIsAPngOfThePicturesSize) {
  const testing_support::TemporaryFolder folder("zepran-map-");
  const std::filesystem::path& dir = folder.path();
  put_log(dir);
  const auto [out, status] = zepran_in(dir, "map --output map.png --band 144 2>&1");
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(out.starts_with("map.png: the map of ")) << out;
  const testing_support::PngPixels png = testing_support::read_png(file_bytes(dir / "map.png"));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  const auto [error, refused] = zepran_in(dir, "map 2>&1");
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(error, "zepran: map needs --output FILE.png (zepran --help shows the usage)\n");
}

}  // namespace
}  // namespace journeys
