// The real program killed outright while it stores a correction, after the
// last field's Enter, in a log where identical QSOs stand side by side:
// wherever the kill lands, the log holds the QSO as it was or as corrected,
// every other QSO as it was, and every QSO keeps its id at the next start.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "contest/log/log_files.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/side_file.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "platform/files/posix_file_system.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using contest::QsoRecord;

constexpr int kRecords = 30;
// QSOs 10 to 14 are alike, as F10's defaults make them; the middle one is corrected.
constexpr int kCorrected = 12;
constexpr int kTries = 8;

QsoRecord record(int i) {
  const bool alike = i >= 10 && i <= 14;
  return {144,      alike ? "SM0DEF" : "SM" + std::to_string(100 + i),
          12.0,     "599   ",
          "599   ", "JO89",
          "CW",     ""};
}

// Which file's change sets off the kill: the side file is written first, the log after it.
enum class Trigger { side_file, log };

struct Files {
  std::string log, side_file;
};

Files files_before() {
  std::vector<QsoRecord> records;
  std::vector<contest::SideEntry> entries;
  for (int i = 0; i < kRecords; ++i) {
    records.push_back(record(i));
    entries.push_back(contest::side_entry(records.back(), i + 1, 1788600000 + i));
  }
  return {contest::log_of(records), contest::side_file_of(entries)};
}

// A part of a file as it is on the disk now; empty when it cannot be read.
std::string bytes_at(const std::filesystem::path& path, size_t offset, size_t count) {
  return contest::on_disk(path).value_or("").substr(offset, count);
}

class CorrectionKillJourney : public ::testing::Test {
 protected:
  // The QSO's locator corrected, and SIGKILL the moment the file changes.
  void kill_during_correction(Trigger trigger) {
    TmuxSession session;
    const auto dir = session.work_dir();
    std::ofstream(dir / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_with_colours("14", "1", "4", "0");
    std::ofstream(dir / contest::kLogName, std::ios::binary) << before_.log;
    std::ofstream(dir / contest::kIdentitiesName, std::ios::binary) << before_.side_file;
    open_vhf_editor(session);
    ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
    session.press({"n"});
    ASSERT_TRUE(session.wait_for("QSO to bee entered (  31)"));
    for (int n = 0; n < kRecords - kCorrected; ++n) session.press({"Up"});
    ASSERT_TRUE(session.wait_for("QSO number   13"));
    // Through the band, the call, the time and the reports to the locator.
    for (int n = 0; n < 5; ++n) session.press({"Enter"});
    session.type("jo01aa");
    session.press({"Enter"});

    const auto watched =
        trigger == Trigger::side_file ? dir / contest::kIdentitiesName : dir / contest::kLogName;
    const size_t offset =
        trigger == Trigger::side_file ? 8 + 40 * kCorrected : contest::kQsoRecordSize * kCorrected;
    const size_t size = trigger == Trigger::side_file ? 40 : contest::kQsoRecordSize;
    const std::string unchanged = bytes_at(watched, offset, size);
    const pid_t program = session.program_pid();
    std::atomic<bool> killed{false};
    std::jthread killer([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        if (bytes_at(watched, offset, size) != unchanged) {
          ::kill(program, SIGKILL);
          killed = true;
          return;
        }
      }
    });
    session.press({"Enter"});  // the mode's, the last field's: the correction is stored
    ASSERT_TRUE(session.wait_until("the kill", [&](const Screen&) { return killed.load(); }));
    killer.request_stop();
    killer.join();
    ASSERT_EQ(session.wait_for_exit(), "killed by signal 9");

    const auto log = contest::records_in(contest::on_disk(dir / contest::kLogName).value_or(""));
    ASSERT_EQ(log.size(), static_cast<size_t>(kRecords));
    for (int i = 0; i < kRecords; ++i) {
      if (i != kCorrected) {
        EXPECT_EQ(log[i], contest::stored(record(i))) << i;
      }
    }
    QsoRecord corrected = contest::stored(record(kCorrected));
    corrected.locator = "JO01AA";
    const bool before_the_log = log[kCorrected] == contest::stored(record(kCorrected));
    EXPECT_TRUE(before_the_log || log[kCorrected] == corrected);
    if (before_the_log) ++killed_before_the_log_;

    // The identities the next start finds: each QSO's own.
    platform::PosixFileSystem disk;
    const platform::Files files(disk, dir);
    const contest::LogIdentities found = contest::identities_of_log(files, disk);
    ASSERT_EQ(found.identities.size(), static_cast<size_t>(kRecords));
    const auto written = contest::side_entries(before_.side_file);
    for (int i = 0; i < kRecords; ++i) {
      EXPECT_EQ(contest::id_text(found.identities[i].id), written[i].id) << "QSO " << i;
    }
  }

  const Files before_ = files_before();
  int killed_before_the_log_ = 0;  // the side file corrected, the log not yet
};

TEST_F(CorrectionKillJourney, AKillAfterTheLastFieldsEnterKeepsEveryQsoAndItsId) {
  for (int n = 0; n < kTries && !HasFailure(); ++n) {
    SCOPED_TRACE("try " + std::to_string(n + 1));
    kill_during_correction(n % 2 == 0 ? Trigger::side_file : Trigger::log);
  }
  // Where a kill lands depends on the machine; every one must keep the ids.
  RecordProperty("killed_between_the_side_file_and_the_log", killed_before_the_log_);
  std::cout << killed_before_the_log_ << " of " << kTries
            << " kills came between the side file's write and the log's\n";
}

}  // namespace
}  // namespace journeys
