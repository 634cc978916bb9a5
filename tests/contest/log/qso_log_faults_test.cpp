#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contest/log/qso_log.hpp"
#include "log_files.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using platform::ScriptedFileSystem;
using Fault = ScriptedFileSystem::Fault;
using testing_support::ScriptedMachine;

struct LogFiles {
  std::optional<std::string> log;
  std::optional<std::string> backup = std::nullopt;
  std::optional<std::string> older_backup = std::nullopt;  // QTHREC.BA1
  bool operator==(const LogFiles&) const = default;
};

LogFiles files_in(const ScriptedMachine& machine) {
  return {on_disk(machine.files.path_of(kLogName)), on_disk(machine.files.path_of(kBackupName)),
          on_disk(machine.files.path_of(kBackupNames[1]))};
}

bool work_file_exists(const ScriptedMachine& machine) {
  return on_disk(machine.files.path_of(kWorkName)).has_value();
}

// The open log shows what is on the disk under the log's name.
void expect_log_reads_disk(const QsoLog& log, const ScriptedMachine& machine) {
  const std::string bytes = on_disk(machine.files.path_of(kLogName)).value_or("");
  const auto count = static_cast<int32_t>(bytes.size() / kQsoRecordSize);
  ASSERT_EQ(log.log_count(), count);
  if (count == 0) return;
  const auto last = log.read_qso(count - 1);
  ASSERT_TRUE(last);
  const QsoBytes record = encode_qso(*last);
  EXPECT_EQ(std::string(record.begin(), record.end()),
            bytes.substr((count - 1) * kQsoRecordSize, kQsoRecordSize));
}

struct Scenario {
  const char* name;
  LogFiles before, after;
  std::function<bool(QsoLog&)> change;  // true when the log was changed
  std::vector<std::string> trace;       // the operations of an undisturbed run
  // Where a change of several steps may stop: nothing lost, nothing made new yet.
  std::optional<LogFiles> between = std::nullopt;
};

std::vector<std::string> calls(int first, int end, int skip = -1) {
  std::vector<std::string> call_signs;
  for (int n = first; n < end; ++n) {
    if (n != skip) call_signs.push_back("SM" + std::to_string(n));
  }
  return call_signs;
}

std::vector<Scenario> scenarios() {
  const std::vector<std::string> replace_tail = {"sync QTHREC.TMP", "rename QTHREC.TMP QTHREC.REC",
                                                 "sync directory"};
  const auto with_tail = [&](std::vector<std::string> head) {
    head.insert(head.end(), replace_tail.begin(), replace_tail.end());
    return head;
  };
  const auto a_b_c = log_image({"SM0A", "SM0B", "SM0C"});
  const QsoRecord added = qso("SM0N");
  return {
      {"delete a middle record, an incomplete record after the last",
       {a_b_c + "partial"},
       {log_image({"SM0A", "SM0C"})},
       [](QsoLog& log) { return log.delete_qso(1); },
       with_tail({"create QTHREC.TMP", "write QTHREC.TMP", "write QTHREC.TMP"})},
      {"delete the only record",
       {log_image({"SM0A"})},
       {""},
       [](QsoLog& log) { return log.delete_qso(0); },
       with_tail({"create QTHREC.TMP"})},
      {"delete in a log of several copy blocks",
       {log_image(calls(0, 600))},
       {log_image(calls(0, 600, 300))},
       [](QsoLog& log) { return log.delete_qso(300); },
       with_tail({"create QTHREC.TMP", "write QTHREC.TMP", "write QTHREC.TMP", "write QTHREC.TMP",
                  "write QTHREC.TMP"})},
      {"insert after the first of three",
       {a_b_c},
       {log_image({"SM0A", "SM0N", "SM0B", "SM0C"})},
       [added](QsoLog& log) { return log.insert_qso_after(0, added); },
       with_tail(
           {"create QTHREC.TMP", "write QTHREC.TMP", "write QTHREC.TMP", "write QTHREC.TMP"})},
      {"insert after the last appends",
       {a_b_c},
       {log_image({"SM0A", "SM0B", "SM0C", "SM0N"})},
       [added](QsoLog& log) { return log.insert_qso_after(2, added); },
       {"write QTHREC.REC", "sync QTHREC.REC"}},
      {"append",
       {log_image({"SM0A"})},
       {log_image({"SM0A", "SM0N"})},
       [added](QsoLog& log) { return log.append_qso(added); },
       {"write QTHREC.REC", "sync QTHREC.REC"}},
      {"start a new log over an older backup",
       {a_b_c, log_image({"SM0Z"})},
       {"", a_b_c, log_image({"SM0Z"})},
       [](QsoLog& log) { return log.start_new_log() != LogStart::sys_fault; },
       {"rename QTHREC.BAK QTHREC.BA1", "rename QTHREC.REC QTHREC.BAK", "open QTHREC.REC",
        "create QTHREC.REC", "sync directory"},
       LogFiles{a_b_c, std::nullopt, log_image({"SM0Z"})}},
  };
}

// Runs the change with its k-th file operation failing or crashing, for
// every k until a run is undisturbed. After each run, and after the next
// start of the program has opened the log, the old or the new log is there.
void run_with_every_fault(const Scenario& scenario, Fault fault) {
  const char* kind = fault == Fault::crash ? "crash" : "fail";
  for (int k = 1;; ++k) {
    SCOPED_TRACE(std::string(scenario.name) + ", " + kind + " at operation " + std::to_string(k));
    ASSERT_LT(k, 100);
    ScriptedMachine machine;
    if (scenario.before.log) machine.write_file(kLogName, *scenario.before.log);
    if (scenario.before.backup) machine.write_file(kBackupName, *scenario.before.backup);
    if (scenario.before.older_backup) {
      machine.write_file(kBackupNames[1], *scenario.before.older_backup);
    }
    ScriptedFileSystem disk;
    bool changed = false;
    {
      QsoLog log(machine.files, disk);
      ASSERT_EQ(log.open_log(), LogStart::old_file_loaded);
      disk.inject(fault, k);
      try {
        changed = scenario.change(log);
      } catch (const platform::SimulatedCrash&) {
      }
      if (!disk.fault_happened()) {
        EXPECT_TRUE(changed);
        EXPECT_EQ(disk.trace(), scenario.trace);
        EXPECT_EQ(files_in(machine), scenario.after);
        EXPECT_FALSE(work_file_exists(machine));
        expect_log_reads_disk(log, machine);
        return;
      }
      if (fault == Fault::fail) {
        EXPECT_FALSE(work_file_exists(machine));
        if (log.is_open()) {
          expect_log_reads_disk(log, machine);
        }
      }
    }

    const auto log_left = on_disk(machine.files.path_of(kLogName));
    platform::PosixFileSystem posix;
    QsoLog next_start(machine.files, posix);
    EXPECT_NE(next_start.open_log(), LogStart::unavailable);
    if (log_left) {
      EXPECT_EQ(on_disk(machine.files.path_of(kLogName)), log_left);
    }
    EXPECT_FALSE(work_file_exists(machine));
    const LogFiles left = files_in(machine);
    if (left == scenario.between) continue;
    if (fault == Fault::fail) {
      EXPECT_EQ(left, changed ? scenario.after : scenario.before);
    } else {
      EXPECT_TRUE(left == scenario.before || left == scenario.after);
    }
  }
}

TEST(QsoLogFaults, AFailureAnywhereLeavesTheOldOrTheNewLog) {
  for (const auto& scenario : scenarios()) run_with_every_fault(scenario, Fault::fail);
}

TEST(QsoLogFaults, ACrashAnywhereLeavesTheOldOrTheNewLog) {
  for (const auto& scenario : scenarios()) run_with_every_fault(scenario, Fault::crash);
}

}  // namespace
}  // namespace contest
