#include "contest/log/qso_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "log_files.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using platform::ScriptedFileSystem;
using Fault = ScriptedFileSystem::Fault;

// A log folder with its files and a log on it.
struct LogFolder {
  std::optional<std::string> file(std::string_view name) const {
    return on_disk(machine.files.path_of(name));
  }
  void put(std::string_view name, const std::optional<std::string>& bytes) const {
    if (bytes) machine.write_file(name, *bytes);
  }

  testing_support::ScriptedMachine machine;
  ScriptedFileSystem disk;
  QsoLog log{machine.files, disk};
};

TEST(QsoLog, OpenFindsOrCreatesTheLogAndNeverTruncatesIt) {
  const auto two = log_image({"SM0A", "SM0B"});
  const struct {
    const char* name;
    std::optional<std::string> log, work;
    int failing_operation;  // 0: none
    LogStart want;
    std::optional<std::string> log_after;
    int32_t count;
  } cases[] = {
      {"no log: an empty one", std::nullopt, std::nullopt, 0, LogStart::new_log, "", 0},
      {"an empty file is an old log", "", std::nullopt, 0, LogStart::old_file_loaded, "", 0},
      // Read-only file: it does not open, and creating never replaces it.
      {"a log that will not open", two, std::nullopt, 1, LogStart::unavailable, two, 0},
      // Read-only folder or full disk: nothing can be made.
      {"no log, none can be made", std::nullopt, std::nullopt, 2, LogStart::unavailable,
       std::nullopt, 0},
  };
  for (const auto& c : cases) {
    LogFolder folder;
    folder.put(kLogName, c.log);
    folder.put(kWorkName, c.work);
    if (c.failing_operation) folder.disk.inject(Fault::fail, c.failing_operation);
    EXPECT_EQ(folder.log.open_log(), c.want) << c.name;
    EXPECT_EQ(folder.log.is_open(), c.want != LogStart::unavailable) << c.name;
    EXPECT_EQ(folder.file(kLogName), c.log_after) << c.name;
    EXPECT_FALSE(folder.file(kWorkName)) << c.name;
    EXPECT_EQ(folder.log.log_count(), c.count) << c.name;
  }
}

// A work file may hold the only copy of QSOs (a delete that renames the log
// to it first, then is interrupted): it is never erased.
TEST(QsoLog, AWorkFileLeftOverIsTheLogAgainOrKept) {
  const auto two = log_image({"SM0A", "SM0B"});
  const auto three = log_image({"SM0A", "SM0B", "SM0C"});
  const struct {
    const char* name;
    std::optional<std::string> log, saved;  // QTHREC.REC and QTHREC.SAV before
    LogWorkFile fate;
    std::string log_after;
    std::optional<std::string> saved_after, older_saved_after;  // QTHREC.SAV, QTHREC.SA1
  } cases[] = {
      {"no log: the work file is the log again", std::nullopt, std::nullopt,
       LogWorkFile::made_the_log, three, std::nullopt, std::nullopt},
      {"beside the log: kept as QTHREC.SAV", two, std::nullopt, LogWorkFile::kept, two, three,
       std::nullopt},
      {"the older one becomes QTHREC.SA1", two, "older", LogWorkFile::kept, two, three, "older"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogFolder folder;
    folder.put(kLogName, c.log);
    folder.put(kWorkName, three);
    folder.put("QTHREC.SAV", c.saved);
    EXPECT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
    EXPECT_EQ(folder.log.take_work_file_fate(), c.fate);
    EXPECT_EQ(folder.log.take_work_file_fate(), LogWorkFile::none) << "told once";
    EXPECT_EQ(folder.file(kLogName), c.log_after);
    EXPECT_EQ(folder.file("QTHREC.SAV"), c.saved_after);
    EXPECT_EQ(folder.file("QTHREC.SA1"), c.older_saved_after);
    EXPECT_FALSE(folder.file(kWorkName));
  }
}

TEST(QsoLog, AWorkFileWithNoFreeNameStaysAndNoChangeErasesIt) {
  LogFolder folder;
  const auto two = log_image({"SM0A", "SM0B"});
  folder.put(kLogName, two);
  folder.put(kWorkName, "only copy");
  folder.put("QTHREC.SAV", "saved");
  for (char n = '1'; n <= '9'; ++n) folder.put(std::string("QTHREC.SA") + n, "saved");
  EXPECT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
  EXPECT_EQ(folder.log.take_work_file_fate(), LogWorkFile::left_in_place);
  EXPECT_FALSE(folder.log.delete_qso(0));
  EXPECT_EQ(folder.file(kWorkName), "only copy");
  EXPECT_EQ(folder.file(kLogName), two);
  EXPECT_EQ(folder.file("QTHREC.SA9"), "saved");
}

TEST(QsoLog, AWorkFileThatAppearsDuringASessionIsKeptAndTheDeleteGoesOn) {
  LogFolder folder;
  folder.put(kLogName, log_image({"SM0A", "SM0B"}));
  ASSERT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
  folder.put(kWorkName, "not ours");
  EXPECT_TRUE(folder.log.delete_qso(0));
  EXPECT_EQ(folder.log.take_work_file_fate(), LogWorkFile::kept);
  EXPECT_EQ(folder.file(kLogName), log_image({"SM0B"}));
  EXPECT_EQ(folder.file("QTHREC.SAV"), "not ours");
  EXPECT_FALSE(folder.file(kWorkName));
}

TEST(QsoLog, OnlyWholeRecordsCount) {
  LogFolder one_byte;
  one_byte.put(kLogName, "\x01");
  ASSERT_EQ(one_byte.log.open_log(), LogStart::old_file_loaded);
  EXPECT_EQ(one_byte.log.log_count(), 0);
  EXPECT_FALSE(one_byte.log.read_qso(0));

  LogFolder partial;
  partial.put(kLogName, log_image({"SM0A", "SM0B"}) + std::string(60, 'x'));
  ASSERT_EQ(partial.log.open_log(), LogStart::old_file_loaded);
  EXPECT_EQ(partial.log.log_count(), 2);
  EXPECT_EQ(partial.log.read_qso(1), qso("SM0B"));
  EXPECT_FALSE(partial.log.read_qso(2));
  EXPECT_FALSE(partial.log.read_qso(-1));
  // The next QSO takes the place of the incomplete one.
  EXPECT_TRUE(partial.log.append_qso(qso("SM0C")));
  EXPECT_EQ(partial.file(kLogName), log_image({"SM0A", "SM0B", "SM0C"}));
}

TEST(QsoLog, RewriteIsInPlaceAndFlushed) {
  LogFolder folder;
  folder.put(kLogName, log_image({"SM0A", "SM0B", "SM0C"}));
  ASSERT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
  folder.disk.inject(Fault::fail, 0);
  EXPECT_TRUE(folder.log.write_qso(1, qso("SM0X")));
  EXPECT_EQ(folder.disk.trace(), (std::vector<std::string>{"write QTHREC.REC", "sync QTHREC.REC"}));
  EXPECT_EQ(folder.file(kLogName), log_image({"SM0A", "SM0X", "SM0C"}));
}

TEST(QsoLog, IndexesOutsideTheLogChangeNothing) {
  LogFolder folder;
  const auto three = log_image({"SM0A", "SM0B", "SM0C"});
  folder.put(kLogName, three);
  ASSERT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
  for (const int32_t i : {-1, 3}) {
    EXPECT_FALSE(folder.log.write_qso(i, qso("SM0X"))) << i;
    EXPECT_FALSE(folder.log.delete_qso(i)) << i;
    EXPECT_FALSE(folder.log.insert_qso_after(i, qso("SM0X"))) << i;
  }
  EXPECT_EQ(folder.file(kLogName), three);

  LogFolder closed;
  EXPECT_FALSE(closed.log.append_qso(qso("SM0X")));
  EXPECT_FALSE(closed.file(kLogName));
}

// The backups QTHREC.BAK, QTHREC.BA1 ... in order, as far as any is there.
std::vector<std::optional<std::string>> backups_in(const LogFolder& folder) {
  std::vector<std::optional<std::string>> backups;
  for (const auto name : kBackupNames) backups.push_back(folder.file(name));
  while (!backups.empty() && !backups.back()) backups.pop_back();
  return backups;
}

TEST(QsoLog, StartNewLogKeepsTheOldOneAndEveryBackup) {
  const auto current = log_image({"SM0A", "SM0B"});
  const auto older = log_image({"SM0Z"});
  using Backups = std::vector<std::optional<std::string>>;
  const Backups nine(9, "kept");
  const auto with = [](Backups first, const Backups& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  const struct {
    const char* name;
    std::string log;
    Backups backups;
    int failing_operation;  // 0: none
    LogStart want;
    LogBackup backup;
    std::optional<std::string> log_after;
    Backups backups_after;
  } cases[] = {
      {"the first backup", current, {}, 0, LogStart::new_log, LogBackup::kept, "", {current}},
      {"the older backup moves on to .BA1",
       current,
       {older},
       0,
       LogStart::new_log,
       LogBackup::kept_and_moved,
       "",
       {current, older}},
      {"each older one moves on, the ninth to .BA9", current, nine, 0, LogStart::new_log,
       LogBackup::kept_and_moved, "", with({current}, nine)},
      {"an empty log is the new one and replaces nothing",
       "",
       {older},
       0,
       LogStart::new_log,
       LogBackup::none,
       "",
       {older}},
      {"ten backups: the log stays", current, with(nine, {"kept"}), 0, LogStart::no_backup_name,
       LogBackup::none, current, with(nine, {"kept"})},
      {"the backup does not move: sys fault",
       current,
       {older},
       1,
       LogStart::sys_fault,
       LogBackup::none,
       current,
       {older}},
      {"the log does not move: sys fault",
       current,
       {older},
       2,
       LogStart::sys_fault,
       LogBackup::none,
       current,
       {std::nullopt, older}},
      {"moved, but no new log can be made",
       current,
       {older},
       4,
       LogStart::unavailable,
       LogBackup::kept_and_moved,
       std::nullopt,
       {current, older}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogFolder folder;
    folder.put(kLogName, c.log);
    for (size_t n = 0; n < c.backups.size(); ++n) folder.put(kBackupNames[n], c.backups[n]);
    ASSERT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
    folder.disk.inject(Fault::fail, c.failing_operation);
    EXPECT_EQ(folder.log.start_new_log(), c.want);
    EXPECT_EQ(folder.log.backup(), c.backup);
    EXPECT_EQ(folder.file(kLogName), c.log_after);
    EXPECT_EQ(backups_in(folder), c.backups_after);
    EXPECT_EQ(folder.log.is_open(), c.want != LogStart::unavailable);
  }
}

TEST(QsoLog, AWorkFileThatIsNoRegularFileIsToldAndLeftAlone) {
  const auto two = log_image({"SM0A", "SM0B"});
  for (const bool log_there : {false, true}) {
    SCOPED_TRACE(log_there ? "beside the log" : "no log");
    LogFolder folder;
    if (log_there) folder.put(kLogName, two);
    folder.put("OUTSIDE", "outside");
    std::filesystem::create_symlink("OUTSIDE", folder.machine.files.path_of(kWorkName));
    folder.log.open_log();
    EXPECT_EQ(folder.log.take_work_file_fate(), LogWorkFile::not_a_file);
    EXPECT_EQ(std::filesystem::read_symlink(folder.machine.files.path_of(kWorkName)), "OUTSIDE");
    EXPECT_FALSE(folder.file("QTHREC.SAV"));
    if (!log_there) {
      EXPECT_EQ(std::filesystem::symlink_status(folder.machine.files.path_of(kLogName)).type(),
                std::filesystem::file_type::regular)
          << "a new log of its own, not the link";
      EXPECT_TRUE(folder.log.append_qso(qso("SM0A")));
      EXPECT_TRUE(folder.log.append_qso(qso("SM0B")));
    }
    EXPECT_FALSE(folder.log.delete_qso(0));
    EXPECT_EQ(folder.log.take_work_file_fate(), LogWorkFile::not_a_file);
    EXPECT_FALSE(folder.log.insert_qso_after(0, qso("SM0X")));
    EXPECT_EQ(folder.file(kLogName), two);
    EXPECT_EQ(folder.file("OUTSIDE"), "outside");
  }
}

// The descriptors this process has open.
long open_descriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                       std::filesystem::directory_iterator());
}

TEST(QsoLog, NoDescriptorIsLeftOpenByADeleteOrAnInsert) {
  platform::PosixFileSystem posix;
  testing_support::ScriptedMachine machine;
  machine.write_file(kLogName, log_image({"SM0A", "SM0B", "SM0C"}));
  QsoLog log(machine.files, posix);
  ASSERT_EQ(log.open_log(), LogStart::old_file_loaded);
  const long before = open_descriptors();
  for (int n = 0; n < 5; ++n) {
    ASSERT_TRUE(log.insert_qso_after(0, qso("SM0X")));
    ASSERT_TRUE(log.delete_qso(1));
  }
  EXPECT_EQ(open_descriptors(), before);
  log.close_log();
  EXPECT_EQ(open_descriptors(), before - 1);
}

TEST(QsoLog, HoldsAtMost32767Records) {
  LogFolder folder;
  std::string almost_full;
  const auto record = log_image({"SM0A"});
  for (int n = 0; n < kMaxLogRecords - 1; ++n) almost_full += record;
  folder.put(kLogName, almost_full);
  ASSERT_EQ(folder.log.open_log(), LogStart::old_file_loaded);
  EXPECT_TRUE(folder.log.append_qso(qso("SM0B")));
  EXPECT_EQ(folder.log.log_count(), kMaxLogRecords);
  EXPECT_FALSE(folder.log.append_qso(qso("SM0C")));
  EXPECT_FALSE(folder.log.insert_qso_after(0, qso("SM0C")));
  EXPECT_EQ(folder.file(kLogName), almost_full + log_image({"SM0B"}));
}

}  // namespace
}  // namespace contest
