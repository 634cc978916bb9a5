#include "contest/history/call_history.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "contest/history/history_printing.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace contest {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

HistoryEntry entry(const char* call, const char* locator, int y = 2025, const char* band = "2m") {
  return {call, locator, year(y) / month(6) / day(1), band};
}

std::vector<HistoryEntry> entries_in(const std::vector<StoredEntry>& stored) {
  std::vector<HistoryEntry> entries;
  for (const auto& s : stored) entries.push_back(s.entry);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return std::tie(a.call, a.locator, a.date) < std::tie(b.call, b.locator, b.date);
  });
  return entries;
}

class CallHistoryTest : public ::testing::Test {
 protected:
  testing_support::TemporaryFolder temporary{"zepran-history-"};
  std::filesystem::path folder = temporary.path();
  std::filesystem::path file = folder / "zepran" / "history.sqlite";
};

TEST_F(CallHistoryTest, LearnsOnceAndFindsEveryEntryOfTheBaseCall) {
  {
    CallHistory history(file);
    ASSERT_TRUE(history.usable());
    EXPECT_EQ(history.fault(), HistoryFault::none);
    const std::vector<HistoryEntry> edi = {entry("SM5ABC", "JO89AA"), entry("SM5ABC/P", "JO99BB"),
                                           entry("DL1XYZ", "JO62QM")};
    EXPECT_EQ(history.learn(edi, HistorySource::edi), 3);
    EXPECT_EQ(history.learn(edi, HistorySource::edi), 0) << "a second import adds nothing";
    const std::vector<HistoryEntry> log = {entry("SM5ABC", "JO89AA", 2026),
                                           entry("OH/SM5ABC", "KP20")};
    EXPECT_EQ(history.learn(log, HistorySource::editor), 2);
  }
  CallHistory again(file);  // what was learned outlives the program
  EXPECT_EQ(
      entries_in(again.entries_of("SM5ABC/P")),
      (std::vector<HistoryEntry>{entry("OH/SM5ABC", "KP20"), entry("SM5ABC", "JO89AA"),
                                 entry("SM5ABC", "JO89AA", 2026), entry("SM5ABC/P", "JO99BB")}));
  EXPECT_TRUE(again.entries_of("SM5AB").empty());
  EXPECT_EQ(again.calls(), (std::vector<std::string>{"DL1XYZ", "OH/SM5ABC", "SM5ABC", "SM5ABC/P"}));
  EXPECT_EQ(again.counts(),
            (HistoryCounts{5, 2, {{HistorySource::edi, 3, 2}, {HistorySource::editor, 2, 1}}}));
}

TEST_F(CallHistoryTest, AMissingOneIsEmptyUntilTheFirstEntryMakesItForTheUserAlone) {
  CallHistory history(file);
  EXPECT_TRUE(history.usable());
  EXPECT_FALSE(history.made());
  EXPECT_TRUE(history.calls().empty());
  EXPECT_TRUE(history.entries_of("SM5ABC").empty());
  EXPECT_EQ(history.counts(), HistoryCounts{});
  EXPECT_EQ(history.learn(std::vector<HistoryEntry>{}, HistorySource::edi), 0);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path())) << "nothing made for nothing learned";

  EXPECT_EQ(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::editor), 1);
  EXPECT_TRUE(history.made());
  EXPECT_EQ(history.calls(), std::vector<std::string>{"SM5ABC"});
  struct stat status {};
  ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777U, 0700U);
}

TEST_F(CallHistoryTest, IsInWriteAheadLogMode) {
  {
    CallHistory history(file);
    history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::editor);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(CallHistoryTest, AFileOfNoBytesBecomesAHistory) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).flush();
  CallHistory history(file);
  EXPECT_TRUE(history.usable());
  EXPECT_EQ(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi), 1);
}

TEST_F(CallHistoryTest, ADamagedOrForeignFileIsNoHistory) {
  {
    CallHistory history(file);
    std::vector<HistoryEntry> many;
    for (int i = 0; i < 2000; ++i)
      many.push_back(entry(("SM" + std::to_string(i) + "A").c_str(), "JO89AA"));
    ASSERT_EQ(history.learn(many, HistorySource::edi), 2000);
  }
  const auto size = std::filesystem::file_size(file);
  const std::filesystem::path truncated = folder / "truncated.sqlite";
  std::filesystem::copy_file(file, truncated);
  std::filesystem::resize_file(truncated, size / 3);
  const std::filesystem::path garbage = folder / "garbage.sqlite";
  std::ofstream(garbage, std::ios::binary) << std::string(8192, 'x');
  const std::filesystem::path foreign = folder / "foreign.sqlite";
  {
    sqlite3* db = nullptr;
    sqlite3_open(foreign.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE songs(title TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const struct {
    std::filesystem::path path;
    HistoryFault fault;
  } cases[] = {{truncated, HistoryFault::corrupt},
               {garbage, HistoryFault::corrupt},
               {foreign, HistoryFault::foreign}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    CallHistory history(c.path);
    // Whatever it manages to open, the history never throws and never makes up entries.
    const auto calls = history.calls();
    const auto found = history.entries_of("SM1999A");
    EXPECT_FALSE(history.usable());
    EXPECT_EQ(history.fault(), c.fault);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi));
  }
}

TEST_F(CallHistoryTest, AFolderThatCannotBeMadeIsNoHistoryOnceSomethingIsLearned) {
  std::ofstream(folder / "plain", std::ios::binary) << "a file";
  CallHistory history(folder / "plain" / "zepran" / "history.sqlite");
  EXPECT_TRUE(history.calls().empty());
  EXPECT_EQ(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi),
            std::nullopt);
  EXPECT_FALSE(history.usable());
  EXPECT_EQ(history.fault(), HistoryFault::no_folder);
}

// Another process that writes to the history, or holds it whole, for as long
// as this process works with it.
class OtherProcess {
 public:
  OtherProcess(const std::filesystem::path& file, const char* sql) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(release_), 0);
    child_ = fork();
    if (child_ == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      const bool held = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      const char byte = held ? 'y' : 'n';
      (void)!write(ready[1], &byte, 1);
      char wait;
      (void)!read(release_[0], &wait, 1);
      _exit(0);
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    held_ = byte == 'y';
    close(ready[0]);
    close(ready[1]);
  }
  ~OtherProcess() {
    const char byte = 0;
    (void)!write(release_[1], &byte, 1);
    waitpid(child_, nullptr, 0);
    close(release_[0]);
    close(release_[1]);
  }
  bool held() const { return held_; }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
  bool held_ = false;
};

TEST_F(CallHistoryTest, AWriterInAnotherProcessLeavesItReadableButUnlearned) {
  {
    CallHistory history(file);
    history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi);
  }
  const OtherProcess writer(
      file,
      "BEGIN IMMEDIATE; INSERT INTO entry VALUES('X1X','X1X','JO89','2025-01-01','2m','EDI')");
  ASSERT_TRUE(writer.held());
  CallHistory history(file);
  EXPECT_TRUE(history.usable());
  EXPECT_EQ(entries_in(history.entries_of("SM5ABC")), std::vector{entry("SM5ABC", "JO89AA")});
  EXPECT_FALSE(history.learn(std::vector{entry("DL1XYZ", "JO62")}, HistorySource::editor));
  EXPECT_EQ(history.fault(), HistoryFault::locked);
  EXPECT_TRUE(history.usable()) << "still read while another program writes";
}

TEST_F(CallHistoryTest, AProcessHoldingItWholeLeavesNoHistory) {
  {
    CallHistory history(file);
    history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi);
  }
  const OtherProcess holder(
      file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; SELECT count(*) FROM entry");
  ASSERT_TRUE(holder.held());
  CallHistory history(file);
  EXPECT_TRUE(history.calls().empty());
  EXPECT_FALSE(history.usable());
  EXPECT_EQ(history.fault(), HistoryFault::locked);
}

TEST_F(CallHistoryTest, OneCallLocatorAndDayOnTwoBandsAreTwoEntries) {
  CallHistory history(file);
  EXPECT_EQ(history.learn(std::vector{entry("SM5ABC", "JO89AA", 2025, "2m"),
                                      entry("SM5ABC", "JO89AA", 2025, "70cm"),
                                      entry("SM5ABC", "JO89AA", 2025, "2m")},
                          HistorySource::edi),
            2);
  std::vector<std::string> bands;
  for (const auto& stored : history.entries_of("SM5ABC")) bands.push_back(stored.entry.band);
  std::ranges::sort(bands);
  EXPECT_EQ(bands, (std::vector<std::string>{"2m", "70cm"}));
}

TEST_F(CallHistoryTest, ANewerSchemaIsRefusedAndLeftAsItIs) {
  std::filesystem::create_directories(file.parent_path());
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE entry(call TEXT, base TEXT, locator TEXT, day TEXT, band TEXT,"
                 " source TEXT, shape TEXT); PRAGMA user_version=99;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::string before = testing_support::file_bytes(file);
  {
    CallHistory history(file);
    EXPECT_FALSE(history.usable());
    EXPECT_EQ(history.fault(), HistoryFault::foreign);
    EXPECT_FALSE(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi));
  }
  EXPECT_EQ(testing_support::file_bytes(file), before);
}

// An insert that fails in the middle of a batch leaves nothing of the
// batch: a trigger of the test's own refuses one call.
TEST_F(CallHistoryTest, ABatchWhoseInsertFailsHalfWayLearnsNothingOfIt) {
  {
    CallHistory history(file);
    ASSERT_EQ(history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi), 1);
  }
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON entry WHEN NEW.call = 'SM0BAD'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  CallHistory history(file);
  ASSERT_TRUE(history.usable());
  EXPECT_EQ(history.learn(std::vector{entry("DL1XYZ", "JO62QM"), entry("SM0BAD", "JO99AA"),
                                      entry("OH2ABC", "KP20LE")},
                          HistorySource::cabrillo),
            std::nullopt);
  EXPECT_TRUE(history.entries_of("DL1XYZ").empty()) << "the insert before the failure";
  EXPECT_TRUE(history.entries_of("OH2ABC").empty());
  EXPECT_EQ(history.calls(), std::vector<std::string>{"SM5ABC"});
  EXPECT_EQ(history.fault(), HistoryFault::failed);
}

// A history in a folder no one may write: read, never learned. Root writes
// anywhere, so the check runs as nobody in a child of its own.
TEST_F(CallHistoryTest, AReadOnlyFolderIsReadButNotLearned) {
  {
    CallHistory history(file);
    history.learn(std::vector{entry("SM5ABC", "JO89AA")}, HistorySource::edi);
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  std::filesystem::permissions(
      file.parent_path(),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  std::filesystem::permissions(folder, std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    CallHistory history(file);
    int status = 0;
    if (history.fault() != HistoryFault::read_only) status |= 1;
    if (history.entries_of("SM5ABC").size() != 1) status |= 2;
    if (history.learn(std::vector{entry("DL1XYZ", "JO62")}, HistorySource::editor)) status |= 4;
    _exit(status);
  }
  int status = -1;
  waitpid(child, &status, 0);
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace contest
