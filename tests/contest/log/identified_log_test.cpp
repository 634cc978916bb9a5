#include "contest/log/identified_log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "log_files.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "side_file.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using platform::ScriptedFileSystem;
using Fault = ScriptedFileSystem::Fault;
using testing_support::ScriptedMachine;

// 2026-09-05 18:30:00 UTC.
constexpr int64_t kNow = 1788633000;

// A machine whose wall clock shows kNow.
struct ClockedMachine : ScriptedMachine {
  ClockedMachine() { clock.set(std::chrono::sys_seconds(std::chrono::seconds(kNow))); }
};

std::vector<SideEntry> side_file_in(const ScriptedMachine& machine) {
  return side_entries(on_disk(machine.files.path_of(kIdentitiesName)).value_or(""));
}

// The side file holds one entry a record, each with that record's fingerprint.
void expect_in_step(const ScriptedMachine& machine) {
  const auto records = records_in(on_disk(machine.files.path_of(kLogName)).value_or(""));
  const auto entries = side_file_in(machine);
  ASSERT_EQ(entries.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(entries[i].fingerprint, fingerprint_of(records[i])) << i;
  }
}

std::set<std::string> ids_of(const std::vector<SideEntry>& entries) {
  std::set<std::string> ids;
  for (const auto& entry : entries) ids.insert(entry.id);
  return ids;
}

TEST(IdentifiedLog, ASideFileOutOfStepIsMatchedToTheLogAndTheLogStaysAsItIs) {
  const std::vector<QsoRecord> log = {qso("SM0A"), qso("SM0B"), qso("SM0C"), qso("SM0D")};
  const auto entry = [](const std::string& call, int n) { return side_entry(qso(call), n, kNow); };
  // Twenty records, the first and the tenth alike, and the side file of them.
  std::vector<QsoRecord> twenty_one;
  std::vector<SideEntry> twenty_entries;
  for (int n = 1; n <= 20; ++n) {
    const std::string call = n == 1 || n == 10 ? "SM0DEF" : "SM" + std::to_string(n) + "X";
    twenty_one.push_back(qso(call));
    twenty_entries.push_back(entry(call, n));
  }
  const std::string twenty = side_file_of(twenty_entries);
  twenty_one.insert(twenty_one.begin() + 1, qso("SM0DEF"));
  SideEntry rewritten = side_entry(qso("SM0B2"), 2, kNow);
  rewritten.earlier = fingerprint_of(qso("SM0B"));
  const struct {
    const char* name;
    std::vector<QsoRecord> log;
    std::optional<std::string> side_file;
    std::vector<int> kept;  // the side file entry each record keeps, -1 for a new one
  } cases[] = {
      {"in step",
       log,
       side_file_of({entry("SM0A", 1), entry("SM0B", 2), entry("SM0C", 3), entry("SM0D", 4)}),
       {1, 2, 3, 4}},
      {"missing", log, std::nullopt, {-1, -1, -1, -1}},
      {"short", log, side_file_of({entry("SM0A", 1), entry("SM0B", 2)}), {1, 2, -1, -1}},
      {"an entry too many at the end",
       log,
       side_file_of({entry("SM0A", 1), entry("SM0B", 2), entry("SM0C", 3), entry("SM0D", 4),
                     entry("SM0X", 5)}),
       {1, 2, 3, 4}},
      {"an entry too many within",
       log,
       side_file_of({entry("SM0A", 1), entry("SM0X", 5), entry("SM0B", 2), entry("SM0C", 3),
                     entry("SM0D", 4)}),
       {1, 2, 3, 4}},
      {"an entry missing within",
       log,
       side_file_of({entry("SM0A", 1), entry("SM0C", 3), entry("SM0D", 4)}),
       {1, -1, 3, 4}},
      {"a record changed by hand",
       {qso("SM0A"), qso("SM0B"), qso("SM0Q"), qso("SM0D")},
       side_file_of({entry("SM0A", 1), entry("SM0B", 2), entry("SM0C", 3), entry("SM0D", 4)}),
       {1, 2, -1, 4}},
      {"a rewrite that did not reach the log",
       log,
       side_file_of({entry("SM0A", 1), rewritten, entry("SM0C", 3), entry("SM0D", 4)}),
       {1, 2, 3, 4}},
      {"the same record twice",
       {qso("SM0A"), qso("SM0A"), qso("SM0B")},
       side_file_of({entry("SM0A", 1), entry("SM0B", 2)}),
       {1, -1, 2}},
      // F10's defaults are identical: a new QSO that is, inserted after the
      // first record, the side file not yet written when the program stopped.
      {"an insert beside identical records", twenty_one, twenty, {1,  -1, 2,  3,  4,  5,  6,
                                                                  7,  8,  9,  10, 11, 12, 13,
                                                                  14, 15, 16, 17, 18, 19, 20}},
      {"another log's", log, side_file_of({entry("SM0W", 7), entry("SM0X", 8)}), {-1, -1, -1, -1}},
      {"not a side file", log, std::string(48, 'x'), {-1, -1, -1, -1}},
      {"an empty log", {}, side_file_of({entry("SM0A", 1)}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockedMachine machine;
    const std::string log_bytes = log_of(c.log);
    machine.write_file(kLogName, log_bytes);
    if (c.side_file) machine.write_file(kIdentitiesName, *c.side_file);
    std::vector<SideEntry> before = side_entries(c.side_file.value_or(""));
    {
      IdentifiedLog opened(machine.files, machine.file_system, machine.clock);
      ASSERT_EQ(opened.open_log(), LogStart::old_file_loaded);
      std::vector<QsoIdentity> identities;
      for (int32_t i = 0; i < opened.log_count(); ++i) identities.push_back(*opened.identity(i));
      opened.close_log();
      expect_in_step(machine);
      const auto after = side_file_in(machine);
      ASSERT_EQ(after.size(), c.kept.size());
      for (size_t i = 0; i < c.kept.size(); ++i) {
        const auto kept = std::find_if(before.begin(), before.end(), [&](const SideEntry& e) {
          return e.id == side_entry({}, c.kept[i]).id;
        });
        if (c.kept[i] >= 0) {
          ASSERT_NE(kept, before.end());
          EXPECT_EQ(after[i].id, kept->id) << i;
          EXPECT_EQ(after[i].stored_at, kNow) << i;
        } else {
          EXPECT_EQ(after[i].stored_at, 0) << i;
          EXPECT_EQ(after[i].id.size(), 32u);
          EXPECT_FALSE(ids_of(before).contains(after[i].id)) << i;
        }
        EXPECT_EQ(id_text(identities[i].id), after[i].id);
      }
      EXPECT_EQ(ids_of(after).size(), after.size());
    }
    EXPECT_EQ(machine.read_file(kLogName), log_bytes);
    EXPECT_FALSE(machine.files.exists(kIdentitiesWorkName));
  }
}

struct Change {
  const char* name;
  std::function<bool(IdentifiedLog&)> make;
  std::vector<std::string> calls;  // of the log after the change
  // The side file entry of each record: n of its entry before (1, 2, 3), or 0 for a new one.
  std::vector<int> entries;
};

std::vector<Change> changes() {
  return {
      {"append",
       [](IdentifiedLog& log) { return log.append_qso(qso("SM0N"), 144'300'000); },
       {"SM0A", "SM0B", "SM0C", "SM0N"},
       {1, 2, 3, 0}},
      {"rewrite",
       [](IdentifiedLog& log) { return log.write_qso(1, qso("SM0N")); },
       {"SM0A", "SM0N", "SM0C"},
       {1, 2, 3}},
      {"delete the first",
       [](IdentifiedLog& log) { return log.delete_qso(0); },
       {"SM0B", "SM0C"},
       {2, 3}},
      {"delete within",
       [](IdentifiedLog& log) { return log.delete_qso(1); },
       {"SM0A", "SM0C"},
       {1, 3}},
      {"delete the last",
       [](IdentifiedLog& log) { return log.delete_qso(2); },
       {"SM0A", "SM0B"},
       {1, 2}},
      {"insert after the first",
       [](IdentifiedLog& log) { return log.insert_qso_after(0, qso("SM0N")); },
       {"SM0A", "SM0N", "SM0B", "SM0C"},
       {1, 0, 2, 3}},
      {"insert after the last",
       [](IdentifiedLog& log) { return log.insert_qso_after(2, qso("SM0N")); },
       {"SM0A", "SM0B", "SM0C", "SM0N"},
       {1, 2, 3, 0}},
      {"a new log",
       [](IdentifiedLog& log) { return log.start_new_log() == LogStart::new_log; },
       {},
       {}},
  };
}

// A log of SM0A, SM0B and SM0C stored an hour before now, with its side file.
void write_three(const ScriptedMachine& machine) {
  machine.write_file(kLogName, log_image({"SM0A", "SM0B", "SM0C"}));
  machine.write_file(kIdentitiesName, side_file_of({side_entry(qso("SM0A"), 1, kNow - 3600),
                                                    side_entry(qso("SM0B"), 2, kNow - 3600),
                                                    side_entry(qso("SM0C"), 3, kNow - 3600)}));
}

// The side file as the change should leave it; after a crash between the
// log and the side file a new QSO may lack its stored moment.
void expect_entries(const ScriptedMachine& machine, const Change& change,
                    bool after_crash = false) {
  EXPECT_EQ(records_in(machine.read_file(kLogName)).size(), change.calls.size());
  expect_in_step(machine);
  const auto entries = side_file_in(machine);
  ASSERT_EQ(entries.size(), change.entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const int n = change.entries[i];
    if (n > 0) {
      EXPECT_EQ(entries[i].id, side_entry({}, n).id) << i;
      EXPECT_EQ(entries[i].stored_at, kNow - 3600) << i;
    } else if (!after_crash || entries[i].stored_at != 0) {
      EXPECT_EQ(entries[i].stored_at, kNow) << i;
      EXPECT_EQ(entries[i].frequency, change.name == std::string("append") ? 144'300'000u : 0u);
    }
  }
  EXPECT_EQ(ids_of(entries).size(), entries.size());
}

TEST(IdentifiedLog, AFrequencyAbove4GhzIsKeptWhole) {
  ClockedMachine machine;
  IdentifiedLog log(machine.files, machine.file_system, machine.clock);
  ASSERT_EQ(log.open_log(), LogStart::new_log);
  ASSERT_TRUE(log.append_qso(qso("SM0A"), 10'368'100'000));  // past 2^32 Hz
  ASSERT_TRUE(log.append_qso(qso("SM0B"), 24'048'200'000));
  log.close_log();
  const auto entries = side_file_in(machine);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].frequency, 10'368'100'000u);
  EXPECT_EQ(entries[1].frequency, 24'048'200'000u);
}

TEST(IdentifiedLog, AnEntryInPlaceIsSyncedAndANewSideFileBeforeItsRenameAndTheFolderAfter) {
  ClockedMachine machine;
  machine.write_file(kLogName, log_image({"SM0A"}));
  machine.write_file(kIdentitiesName, side_file_of({side_entry(qso("SM0A"), 1, kNow)}));
  IdentifiedLog log(machine.files, machine.file_system, machine.clock);
  ASSERT_EQ(log.open_log(), LogStart::old_file_loaded);
  const auto steps_of = [&machine](const std::function<void()>& change) {
    machine.file_system.inject(Fault::fail, 0);
    change();
    std::vector<std::string> side_steps;
    for (const auto& step : machine.file_system.trace()) {
      if (step.find("QTHREC.QI") != std::string::npos || step == "sync directory") {
        side_steps.push_back(step);
      }
    }
    return side_steps;
  };
  EXPECT_EQ(steps_of([&] { ASSERT_TRUE(log.append_qso(qso("SM0B"))); }),
            (std::vector<std::string>{"write QTHREC.QID", "sync QTHREC.QID"}));
  EXPECT_EQ(steps_of([&] { ASSERT_TRUE(log.write_qso(0, qso("SM0C"))); }),
            (std::vector<std::string>{"write QTHREC.QID", "sync QTHREC.QID"}));
  const auto inserted = steps_of([&] { ASSERT_TRUE(log.insert_qso_after(0, qso("SM0D"))); });
  const std::vector<std::string> new_file = {"create QTHREC.QIT",
                                             "write QTHREC.QIT",
                                             "write QTHREC.QIT",
                                             "sync QTHREC.QIT",
                                             "rename QTHREC.QIT QTHREC.QID",
                                             "sync directory"};
  ASSERT_GE(inserted.size(), new_file.size());
  EXPECT_EQ(std::vector(inserted.end() - static_cast<long>(new_file.size()), inserted.end()),
            new_file);
  log.close_log();
  expect_in_step(machine);
}

TEST(IdentifiedLog, ASideFileNamedByAPipeDeviceOrFolderOpensNoLogAndChangesNothing) {
  for (const bool with_log : {true, false}) {
    ClockedMachine machine;
    if (with_log) machine.write_file(kLogName, log_image({"SM0A", "SM0B"}));
    machine.write_file(kIdentitiesName, side_file_of({side_entry(qso("SM0A"), 1, kNow)}));
    machine.file_system.show_as_special(std::string(kIdentitiesName));
    const auto log_before = on_disk(machine.files.path_of(kLogName));
    const auto side_before = on_disk(machine.files.path_of(kIdentitiesName));
    IdentifiedLog opened(machine.files, machine.file_system, machine.clock);
    EXPECT_EQ(opened.open_log(), LogStart::side_file_refused);
    EXPECT_FALSE(opened.is_open());
    opened.close_log();
    EXPECT_EQ(on_disk(machine.files.path_of(kLogName)), log_before) << "with a log: " << with_log;
    EXPECT_EQ(on_disk(machine.files.path_of(kIdentitiesName)), side_before);
    EXPECT_FALSE(machine.files.exists(kIdentitiesWorkName));
  }
}

TEST(IdentifiedLog, AHugeSparseSideFileIsReadNoFurtherThanAFullLogsEntries) {
  ClockedMachine machine;
  machine.write_file(kLogName, log_image({"SM0A", "SM0B"}));
  machine.write_file(kIdentitiesName, side_file_of({side_entry(qso("SM0A"), 1, kNow)}));
  // 100 GB: 2.7 billion entries by its size, all but the first a hole.
  std::filesystem::resize_file(machine.files.path_of(kIdentitiesName), 100LL << 30);
  const SideFile read = read_side_file(machine.file_system, machine.files.path_of(kIdentitiesName));
  EXPECT_EQ(read.entries.size(), 32767u) << "a full log's records";
  {
    IdentifiedLog opened(machine.files, machine.file_system, machine.clock);
    ASSERT_EQ(opened.open_log(), LogStart::old_file_loaded);
    EXPECT_EQ(id_text(opened.identity(0)->id), side_entry(qso("SM0A"), 1, kNow).id);
    opened.close_log();
  }
  expect_in_step(machine);
}

TEST(IdentifiedLog, EveryChangeOfTheLogKeepsTheSideFileInStep) {
  for (const auto& change : changes()) {
    SCOPED_TRACE(change.name);
    ClockedMachine machine;
    write_three(machine);
    IdentifiedLog log(machine.files, machine.file_system, machine.clock);
    ASSERT_EQ(log.open_log(), LogStart::old_file_loaded);
    ASSERT_TRUE(change.make(log));
    std::vector<std::string> calls;
    for (int32_t i = 0; i < log.log_count(); ++i) calls.push_back(log.read_qso(i)->call_sign);
    EXPECT_EQ(calls, change.calls);
    expect_entries(machine, change);
    const auto entries = side_file_in(machine);
    for (int32_t i = 0; i < log.log_count(); ++i) {
      EXPECT_EQ(id_text(log.identity(i)->id), entries[static_cast<size_t>(i)].id);
    }
    EXPECT_EQ(log.identity(log.log_count()), nullptr);
    log.close_log();
    // The next start finds them as they were.
    IdentifiedLog again(machine.files, machine.file_system, machine.clock);
    again.open_log();
    for (int32_t i = 0; i < again.log_count(); ++i) {
      EXPECT_EQ(id_text(again.identity(i)->id), entries[static_cast<size_t>(i)].id);
    }
  }
}

// Runs each change with its k-th file operation failing, crashing or cutting
// the power, for every k until a run is undisturbed. The log is then the old or the new
// one, whole; after the next start the side file is in step with it, every
// QSO keeps its identity, and a new one has its stored moment unless a crash
// came between the log and the side file.
void run_with_every_fault(Fault fault) {
  for (const auto& change : changes()) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(change.name) + (fault == Fault::fail ? ", fail" : ", crash") +
                   " at operation " + std::to_string(k));
      ASSERT_LT(k, 100);
      ClockedMachine machine;
      write_three(machine);
      const std::string old_log = machine.read_file(kLogName);
      ScriptedFileSystem disk;
      {
        IdentifiedLog log(machine.files, disk, machine.clock);
        ASSERT_EQ(log.open_log(), LogStart::old_file_loaded);
        disk.inject(fault, k);
        try {
          change.make(log);
          log.close_log();
        } catch (const platform::SimulatedCrash&) {
        }
      }
      const bool undisturbed = !disk.fault_happened();
      platform::PosixFileSystem posix;
      IdentifiedLog next_start(machine.files, posix, machine.clock);
      ASSERT_NE(next_start.open_log(), LogStart::unavailable);
      next_start.close_log();
      const auto calls_left = [&] {
        std::vector<std::string> calls;
        for (const auto& record : records_in(machine.read_file(kLogName))) {
          calls.push_back(record.call_sign);
        }
        return calls;
      }();
      const bool changed = calls_left == change.calls;
      ASSERT_TRUE(changed || machine.read_file(kLogName) == old_log);
      expect_entries(
          machine, changed ? change : Change{"unchanged", {}, {"SM0A", "SM0B", "SM0C"}, {1, 2, 3}},
          fault != Fault::fail);
      EXPECT_FALSE(machine.files.exists(kIdentitiesWorkName));
      if (undisturbed) {
        EXPECT_TRUE(changed);
        break;
      }
    }
  }
}

TEST(IdentifiedLogFaults, AFailureAnywhereKeepsEveryIdentity) {
  run_with_every_fault(Fault::fail);
}

TEST(IdentifiedLogFaults, ACrashAnywhereKeepsEveryIdentity) {
  run_with_every_fault(Fault::crash);
}

TEST(IdentifiedLogFaults, APowerCutAnywhereKeepsEveryIdentity) {
  run_with_every_fault(Fault::power_cut);
}

}  // namespace
}  // namespace contest
