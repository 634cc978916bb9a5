#include "command_line/history_command.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "command_line/printable_text.hpp"
#include "contest/log/qso_test_records.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "support/fresh_directory.hpp"

namespace command_line {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

constexpr sys_seconds kNow = sys_days{2026y / 9 / 10};

struct CommandRun {
  int status = 0;
  std::string out, err;
};

class HistoryCommand : public ::testing::Test {
 protected:
  CommandRun run(std::vector<std::string_view> args) {
    std::istringstream nothing;
    return run_reading(nothing, std::move(args));
  }
  // With standard input read from `in`.
  CommandRun run_reading(std::istream& in, std::vector<std::string_view> args) {
    args.insert(args.begin(), "history");
    const ParsedCommandLine parsed = parse_command_line(args);
    if (!parsed.ok()) return {2, "", parsed.error};
    const auto file = history_file(parsed.line.history_file, nullptr, home.c_str());
    std::ostringstream out, err;
    const int status = run_history_command(parsed.line.history, *file, {*seam, in, kNow}, out, err);
    return {status, out.str(), err.str()};
  }
  void write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  platform::PosixFileSystem file_system;
  platform::FileSystem* seam = &file_system;  // what the imports read through
  testing_support::TemporaryFolder temporary{"zepran-history-command-"};
  fs::path folder = temporary.path();
  std::string home = (folder / "home").string();
};

TEST_F(HistoryCommand, ImportsEachFileOnceAndSaysWhatItLearned) {
  const fs::path log_folder = folder / "nac-2026-09";
  write(log_folder / "QTHREC.REC",
        contest::log_of({{144, "SM5ABC", 23.55, "599001", "599010", "JO89AB", "CW", ""},
                         {144, "DL1XYZ", 0.05, "599002", "599011", "JO62QM", "CW", ""},
                         {144, "OH2AB", 0.10, "599003", "599012", "", "CW", ""}}));
  write(log_folder / "zepran.exp", "DATE=2026-09-05\r\n");
  write(folder / "list.txt", "SM5ABC JO89AB 20240612 E\nG4 IO91\n");
  const std::string list = (folder / "list.txt").string();
  const CommandRun first = run({"import", log_folder.string(), list});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, log_folder.string() +
                           ": QTHREC.REC, 2 entries, 2 new, 1 without a locator\n" + list +
                           ": call list, 1 entry, 1 new; 1 line not read: line 2 (no call)\n");
  const CommandRun again = run({"import", list});
  EXPECT_EQ(again.out, list + ": call list, 1 entry, 0 new; 1 line not read: line 2 (no call)\n");

  const CommandRun lookup = run({"lookup", "dl1xyz/p"});
  EXPECT_EQ(lookup.status, 0);
  EXPECT_EQ(lookup.out,
            "DL1XYZ/P (base call DL1XYZ): 1 locator\n"
            "  JO62QM  2026-09-06  DL1XYZ  bands 2m  from QTHREC.REC  (home)\n")
      << "a portable call is not suggested its home locator";
  const CommandRun stats = run({"stats"});
  EXPECT_EQ(stats.out, (folder / "home/.local/share/zepran/history.sqlite").string() +
                           ": 3 entries of 2 calls\n"
                           "  QTHREC.REC  2 entries of 2 calls\n"
                           "  call list   1 entry of 1 call\n");
  EXPECT_EQ(run({"lookup", "W1AW"}).out, "W1AW: not in the call history\n");
}

TEST_F(HistoryCommand, StatsAndLookupOfAMissingHistorySayItIsEmptyAndMakeNothing) {
  const CommandRun stats = run({"stats"});
  EXPECT_EQ(stats.status, 0) << stats.err;
  EXPECT_EQ(stats.out, (folder / "home/.local/share/zepran/history.sqlite").string() +
                           ": empty, nothing learned yet\n");
  const CommandRun lookup = run({"lookup", "sm5abc"});
  EXPECT_EQ(lookup.status, 0) << lookup.err;
  EXPECT_EQ(lookup.out, "SM5ABC: not in the call history, which is empty\n");
  EXPECT_FALSE(fs::exists(home)) << "nothing made";
}

TEST_F(HistoryCommand, AFileOrAHistoryThatCannotBeUsedIsStatusOne) {
  const std::string garbage = (folder / "garbage.sqlite").string();
  const std::string plain_folder = (folder / "empty").string();
  fs::create_directories(plain_folder);
  write(garbage, std::string(4096, 'g'));
  const struct {
    const char* what;
    std::vector<std::string_view> args;
    std::string err;
  } cases[] = {
      {"a file that is not there",
       {"import", "no-such-file"},
       "zepran: no-such-file cannot be read\n"},
      {"a folder without a log",
       {"import", plain_folder},
       "zepran: " + plain_folder + " holds no QTHREC.REC and no file to read\n"},
      {"a damaged history",
       {"stats", "--history", garbage},
       "zepran: the call history " + garbage + " is not a database, or a damaged one\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandRun result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
  }
}

// Small files of the shapes operators bring, each with its summary and
// status; a second import of each adds nothing.
TEST_F(HistoryCommand, EachShapeOfFileGivesItsEntriesAndStatus) {
  const struct {
    const char* name;
    std::string bytes;
    std::string summary;  // after the file's name
    int status;
  } cases[] = {
      {"bom.edi",
       "\xEF\xBB\xBF[REG1TEST;1]\r\nPBand=435 MHz\r\n[QSORecords;1]\r\n"
       "260905;2350;OH2AB;1;59;001;59;002;;KP20LE;402;;N;;\r\n[END;x]\r\n",
       "EDI, 1 entry, 1 new", 0},
      {"mail.edi",
       "From: sm0xyz@example.org\n\n[REGITEST;1]\n[QSORecords;1]\n"
       "260905;2350;SM5ABC;1;59;001;59;002;;JO89AB;402;;N;;\n",
       "EDI, 1 entry, 1 new", 0},
      {"blank.cbr",
       "\nSTART-OF-LOG: 3.0\nCONTEST: ARRL-VHF-JUN\n"
       "QSO: 50 PH 2026-06-13 1800 K1TTT FN32 W1AW FN31\n",
       "Cabrillo, 1 entry, 1 new", 0},
      {"headerless.adi", "<CALL:5>DL1XY<QSO_DATE:8>20260905<GRIDSQUARE:4>JO62<EOR>\r\n",
       "ADIF, 1 entry, 1 new", 0},
      {"log.adx",
       "<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>ES1AB</CALL>"
       "<QSO_DATE>20260905</QSO_DATE><GRIDSQUARE>KO29HK</GRIDSQUARE></RECORD></RECORDS></ADX>\n",
       "ADX, 1 entry, 1 new", 0},
      {"commas.txt", "OH2XX, KP20LE\nG4ABC;IO91;20230612\n", "call list, 2 entries, 2 new", 0},
      {"nothing.txt", "", "call list, 0 entries, 0 new", 0},
      {"refused.txt", "CALL JO89\nW1AW/ FN31\n",
       "call list, 0 entries, 0 new; 2 lines not read: line 1 (no call), line 2 (no call)", 1},
      {"refused.adi", "<EOH><CALL:4>W1AW<QSO_DATE:6>260905<GRIDSQUARE:4>FN31<EOR>",
       "ADIF, 0 entries, 0 new; 1 line not read: line 1 (no date)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    write(path, c.bytes);
    const CommandRun first = run({"import", path});
    EXPECT_EQ(first.status, c.status) << first.err;
    EXPECT_EQ(first.out, path + ": " + c.summary + "\n");
    EXPECT_EQ(first.err.empty(), c.status == 0) << first.err;
    const CommandRun again = run({"import", path});
    EXPECT_EQ(again.status, c.status);
    const size_t new_at = c.summary.find(" new");
    std::string none = c.summary;
    none.replace(none.rfind(',', new_at) + 2, new_at - none.rfind(',', new_at) - 2, "0");
    EXPECT_EQ(again.out, path + ": " + none + "\n") << "a second import adds nothing";
  }
}

// A folder of old exchange files and lists is learned whole, file by file
// in the order of their names; what cannot be read is named, with status 1.
TEST_F(HistoryCommand, AFolderOfFilesIsLearnedWhole) {
  const fs::path old = folder / "old-logs";
  write(old / "a.edi",
        "[REG1TEST;1]\r\n[QSORecords;1]\r\n260905;2350;OH2AB;1;59;001;59;002;;KP20LE;402;;N;;\r\n");
  write(old / "b.adi", "<CALL:5>DL1XY<QSO_DATE:8>20260905<GRIDSQUARE:4>JO62<EOR>\n");
  write(old / "c.cbr",
        "START-OF-LOG: 3.0\nQSO: 144 CW 2026-09-05 2350 SM0XYZ 599 001 JO89XJ ES1AB 599 002 "
        "KO29HK\n");
  write(old / "d.txt", "garbage\n");
  fs::create_directories(old / "sub");
  const CommandRun result = run({"import", old.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, (old / "a.edi").string() + ": EDI, 1 entry, 1 new\n" +
                            (old / "b.adi").string() + ": ADIF, 1 entry, 1 new\n" +
                            (old / "c.cbr").string() + ": Cabrillo, 1 entry, 1 new\n" +
                            (old / "d.txt").string() +
                            ": call list, 0 entries, 0 new; 1 line not read: line 1 (no call)\n");
  EXPECT_EQ(result.err, "zepran: " + (old / "d.txt").string() +
                            " taught nothing: no line of it could be read\n");
}

// A name that is no regular file, or a file larger than an import reads,
// is refused at once in one line, and nothing is read.
TEST_F(HistoryCommand, WhatIsNoFileToReadIsRefusedAtOnce) {
  const std::string fifo = (folder / "calls.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 4 GiB, all of it a hole.
  const auto make_sparse = [](const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    const bool made = fd >= 0 && ftruncate(fd, 4L << 30) == 0;
    if (fd >= 0) ::close(fd);
    return made;
  };
  const std::string sparse = (folder / "sparse.txt").string();
  const std::string sparse_log = (folder / "sparse.REC").string();
  ASSERT_TRUE(make_sparse(sparse));
  ASSERT_TRUE(make_sparse(sparse_log));
  const std::string log_fifo_folder = (folder / "fifo-log").string();
  fs::create_directories(log_fifo_folder);
  ASSERT_EQ(mkfifo((log_fifo_folder + "/QTHREC.REC").c_str(), 0600), 0);
  const struct {
    std::string name;
    std::string err;
  } cases[] = {
      {fifo, "zepran: " + fifo + " is not a regular file\n"},
      {"/dev/zero", "zepran: /dev/zero is not a regular file\n"},
      {sparse, "zepran: " + sparse + " is larger than the 64 MiB an import reads\n"},
      {log_fifo_folder,
       "zepran: " + log_fifo_folder + " holds no QTHREC.REC and no file to read\n"},
      {sparse_log, "zepran: " + sparse_log + " holds more than the 32767 QSOs of a log\n"},
  };
  for (const auto& c : cases) {
    const CommandRun result = run({"import", c.name});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

// An endless stream of zeros.
class EndlessZeros : public std::streambuf {
 protected:
  int_type underflow() override {
    setg(zeros_, zeros_, zeros_ + sizeof zeros_);
    return 0;
  }

 private:
  char zeros_[4096] = {};
};

TEST_F(HistoryCommand, StandardInputIsReadAsAFileAndStopsAtTheLimit) {
  std::istringstream calls("SM5ABC JO89AB\nDL1XYZ JO62QM 20240701\n");
  const CommandRun listed = run_reading(calls, {"import", "-"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "standard input: call list, 2 entries, 2 new\n");
  EndlessZeros zeros;
  std::istream endless(&zeros);
  const CommandRun stopped = run_reading(endless, {"import", "-"});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err, "zepran: standard input is larger than the 64 MiB an import reads\n");
}

// A log folder's log in any case of its letters; a crafted call's control
// codes are printed as escapes, never raw.
TEST_F(HistoryCommand, WhatAFileHoldsCannotDriveTheTerminal) {
  const fs::path log_folder = folder / "crafted";
  write(log_folder / "qthrec.rec",
        contest::log_of({{144, "SM5ABC", 10.00, "59", "59", "JO89AB", "SSB", ""},
                         {144, "\x1b]0;PWN\a\r", 10.05, "59", "59", "JO89AB", "SSB", ""}}));
  const CommandRun result = run({"import", log_folder.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, log_folder.string() +
                            ": QTHREC.REC, 1 entry, 1 new; 1 line not read: line 2 "
                            "(no call: \\x1b]0;PWN\\x07\\x0d)\n");
  const std::string crafted = (folder / "\x1b[5m.txt").string();
  write(crafted, "garbage\n");
  EXPECT_EQ(run({"import", crafted}).err,
            "zepran: " + printable(crafted) + " taught nothing: no line of it could be read\n");
  EXPECT_EQ(printable(crafted).find('\x1b'), std::string::npos);
}

// The import reads through the file seam: each of its steps failed in turn
// is told in one line, or has a way round (a folder's remembered answers
// missing date the log by the day it changed).
TEST_F(HistoryCommand, EachFileStepFailedInTurnIsTold) {
  using Fault = platform::ScriptedFileSystem::Fault;
  platform::ScriptedFileSystem scripted;
  seam = &scripted;
  const fs::path log_folder = folder / "nac";
  write(log_folder / "QTHREC.REC",
        contest::log_of({{144, "SM5ABC", 23.55, "599001", "599010", "JO89AB", "CW", ""},
                         {144, "DL1XYZ", 0.05, "599002", "599011", "JO62QM", "CW", ""}}));
  write(log_folder / "ZEPRAN.EXP", "DATE=2026-09-05\r\n");
  const std::string list = (folder / "list.txt").string();
  write(list, "OH2XX KP20LE\n");
  const auto history_of = [this](int k) { return (folder / ("h" + std::to_string(k))).string(); };
  scripted.inject(Fault::fail, 0);
  const CommandRun clean = run({"import", log_folder.string(), list, "--history", history_of(0)});
  ASSERT_EQ(clean.status, 0) << clean.err;
  const std::vector<std::string> steps = scripted.trace();
  ASSERT_FALSE(steps.empty());
  for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
    const std::string& step = steps[static_cast<size_t>(k - 1)];
    SCOPED_TRACE("failing " + step);
    scripted.inject(Fault::fail, k);
    const CommandRun run_k = run({"import", log_folder.string(), list, "--history", history_of(k)});
    EXPECT_TRUE(scripted.fault_happened());
    if (run_k.status == 0) {
      EXPECT_NE(step.find("ZEPRAN.EXP"), std::string::npos) << "only the answers have a way round";
      EXPECT_EQ(run_k.out, clean.out);
      continue;
    }
    EXPECT_EQ(std::ranges::count(run_k.err, '\n'), 1) << run_k.err;
    EXPECT_TRUE(run_k.err.ends_with(" cannot be read\n")) << run_k.err;
  }
}

// A history another program wrote: its locators and calls reach the
// terminal as escapes.
TEST_F(HistoryCommand, ACraftedHistoryCannotDriveTheTerminal) {
  write(folder / "list.txt", "SM5ABC JO89AB\n");
  ASSERT_EQ(run({"import", (folder / "list.txt").string()}).status, 0);
  const std::string database = (folder / "home/.local/share/zepran/history.sqlite").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE entry SET locator = 'JO89' || char(27) || '[5m'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const CommandRun lookup = run({"lookup", "SM5ABC"});
  EXPECT_EQ(lookup.out.find('\x1b'), std::string::npos) << lookup.out;
  EXPECT_NE(lookup.out.find("JO89\\x1b[5m"), std::string::npos) << lookup.out;
}

TEST(PrintableText, ControlBytesAreEscapes) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"SM5ABC JO89AB", "SM5ABC JO89AB"},
      {"\x1b[5mJO89", "\\x1b[5mJO89"},
      {"SM5\rPWNS", "SM5\\x0dPWNS"},
      {"tab\there\x7f", "tab\\x09here\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"V\xC3\xA4xj\xC3\xB6", "V\xC3\xA4xj\xC3\xB6"},  // UTF-8 letters stay
      {"\xC2\x9B"
       "5m",
       "\\xc2\\x9b5m"},  // C1 CSI as UTF-8
      {"\x9b"
       "5m",
       "\\x9b5m"},                         // a lone C1 byte
      {"cut \xE2\x82", "cut \\xe2\\x82"},  // a character cut short
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

TEST(HistoryCommandLine, TakesItsActionItsOperandsAndTheHistoryFile) {
  const auto parse = [](std::vector<std::string_view> args) { return parse_command_line(args); };
  const auto imported = parse({"history", "import", "a.edi", "--history", "h.db", "b.adi"});
  ASSERT_TRUE(imported.ok()) << imported.error;
  EXPECT_EQ(imported.line.command, Command::history);
  EXPECT_EQ(imported.line.history.action, HistoryAction::import_files);
  EXPECT_EQ(imported.line.history.operands, (std::vector<std::string>{"a.edi", "b.adi"}));
  EXPECT_EQ(imported.line.history_file, "h.db");
  EXPECT_EQ(parse({"--history=x.db"}).line.history_file, "x.db");
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } refused[] = {
      {{"history"}, "history needs import, lookup or stats"},
      {{"history", "drop"}, "unknown history command 'drop' (import, lookup or stats)"},
      {{"history", "import"}, "history import needs at least one file"},
      {{"history", "lookup"}, "history lookup needs one call"},
      {{"history", "lookup", "A1A", "B1B"}, "history lookup needs one call"},
      {{"history", "stats", "x"}, "unexpected argument 'x'"},
      {{"history", "stats", "--rig", "2"}, "option '--rig' is not an option of history"},
      {{"export", "edi", "--history", "h"}, "option '--history' is not an option of export"},
  };
  for (const auto& c : refused) EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(HistoryFile, TheOptionThenXdgDataHomeThenHome) {
  EXPECT_EQ(history_file("mine.db", "/xdg", "/home/ann"), fs::path("mine.db"));
  EXPECT_EQ(history_file(std::nullopt, "/xdg", "/home/ann"),
            fs::path("/xdg/zepran/history.sqlite"));
  EXPECT_EQ(history_file(std::nullopt, "relative", "/home/ann"),
            fs::path("/home/ann/.local/share/zepran/history.sqlite"));
  EXPECT_EQ(history_file(std::nullopt, nullptr, "/home/ann"),
            fs::path("/home/ann/.local/share/zepran/history.sqlite"));
  EXPECT_EQ(history_file(std::nullopt, nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace command_line
