#include "command_line/history_command.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/log/qso_test_records.hpp"
#include "support/fresh_directory.hpp"

namespace shell {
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
    args.insert(args.begin(), "history");
    const ParsedCommandLine parsed = parse_command_line(args);
    if (!parsed.ok()) return {2, "", parsed.error};
    const auto file = history_file(parsed.line.history_file, nullptr, home.c_str());
    std::ostringstream out, err;
    const int status = run_history_command(parsed.line.history, *file, kNow, out, err);
    return {status, out.str(), err.str()};
  }
  void write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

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

TEST_F(HistoryCommand, AFileOrAHistoryThatCannotBeUsedIsStatusOne) {
  const std::string garbage = (folder / "garbage.sqlite").string();
  const std::string plain_folder = folder.string();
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
       "zepran: " + plain_folder + " holds no QTHREC.REC\n"},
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
}  // namespace shell
