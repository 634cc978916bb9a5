// The real program killed outright while it deletes a QSO from a large log:
// wherever the kill lands, QTHREC.REC is the old log or the new one, complete,
// and the next start clears the unfinished new version.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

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
#include "contest/log/qso_log.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using contest::kLogName;
using contest::kWorkName;
using contest::on_disk;

constexpr int kRecords = 30000;
// Up from entry mode shows the last record, each further Up the one before.
constexpr int kUps = 5;
constexpr int kDeleted = kRecords - kUps;
// A kill that comes only after the delete finished tells nothing; so many tries.
constexpr int kAttempts = 5;
constexpr auto kConfigName = "ZEPRAN.CNF";

// Record i is told apart by its call sign, SM00000 to SM29999.
std::string call_sign(int i) {
  const std::string digits = std::to_string(i);
  return "SM" + std::string(5 - digits.size(), '0') + digits;
}

struct LogVersions {
  std::string old_log;  // kRecords QSOs
  std::string new_log;  // the same without QSO kDeleted
};

LogVersions log_versions() {
  std::vector<std::string> call_signs;
  for (int i = 0; i < kRecords; ++i) call_signs.push_back(call_sign(i));
  LogVersions versions{contest::log_image(call_signs), ""};
  versions.new_log = versions.old_log;
  versions.new_log.erase(kDeleted * contest::kQsoRecordSize, contest::kQsoRecordSize);
  return versions;
}

// "old", "new", or what else the log is.
std::string version_of(const std::optional<std::string>& log, const LogVersions& versions) {
  if (!log) return "missing";
  if (*log == versions.old_log) return "old";
  if (*log == versions.new_log) return "new";
  return "neither: " + std::to_string(log->size()) + " bytes";
}

void put(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Record mode on stored QSO i, with this call sign, no question over it.
bool shows_qso(const Screen& s, int i, const std::string& call) {
  const std::string header = "QSO number " + std::to_string(i + 1);
  return s.shows(5, 10, header) && s.shows(9, 25, call) && !s.contains("( Y or N )");
}

bool is_there(const std::filesystem::path& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

// The files after one try.
struct Outcome {
  bool landed_mid_delete = false;  // the program died with the new version unfinished
  std::string log_version;
  size_t leftover_bytes = 0;  // of QTHREC.TMP
};

class LogKillJourney : public ::testing::Test {
 protected:
  static ::testing::AssertionResult header_reads(TmuxSession& session, const std::string& text) {
    return session.wait_until("header \"" + text + "\"", [&](const Screen& s) {
      return s.shows(5, 10, text) && !s.contains("( Y or N )");
    });
  }

  // Through the contest menu into the VHF editor, keeping the log that is there.
  static void open_editor_on_old_log(TmuxSession& session) {
    open_vhf_editor(session);
    ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
    session.press({"n"});
  }

  static void expect_quiet(const TmuxSession& session) {
    EXPECT_EQ(session.sanitizer_report(), "");
    EXPECT_EQ(session.program_errors(), "");
  }

  // F9 and Y on QSO kDeleted, and SIGKILL the moment QTHREC.TMP shows.
  void kill_during_delete(Outcome& outcome) {
    TmuxSession session;
    const auto work = session.work_dir() / kWorkName;
    put(session.work_dir() / kConfigName,
        testing_support::config_with_colours("14", "1", "4", "0"));
    put(session.work_dir() / kLogName, versions_.old_log);
    open_editor_on_old_log(session);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(header_reads(session, "QSO to bee entered (30001)"));
    for (int n = 0; n < kUps; ++n) session.press({"Up"});
    ASSERT_TRUE(session.wait_until("the QSO to delete", [](const Screen& s) {
      return shows_qso(s, kDeleted, call_sign(kDeleted));
    }));
    session.press({"F9"});
    ASSERT_TRUE(session.wait_for("Sure to delete ? ( Y or N )"));

    const pid_t program = session.program_pid();
    std::atomic<bool> killed{false};
    std::jthread killer([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        if (is_there(work)) {
          ::kill(program, SIGKILL);
          killed = true;
          return;
        }
      }
    });
    session.press({"y"});
    // Unless the kill comes first, the QSO after the deleted one takes its number.
    const std::string next = call_sign(kDeleted + 1);
    ASSERT_TRUE(session.wait_until("the kill or the end of the delete", [&](const Screen& s) {
      return killed || shows_qso(s, kDeleted, next);
    }));
    killer.request_stop();
    killer.join();
    if (killed) {
      ASSERT_EQ(session.wait_for_exit(), "killed by signal 9");
    }
    expect_quiet(session);

    const auto leftover = on_disk(work);
    outcome = {leftover.has_value(), version_of(on_disk(session.work_dir() / kLogName), versions_),
               leftover.value_or("").size()};
    if (outcome.landed_mid_delete) {
      ASSERT_EQ(outcome.log_version, "old") << "the new version was not yet in place";
      restart_over(session);
    } else {
      EXPECT_EQ(outcome.log_version, "new") << "the delete ran to its end";
    }
  }

  // The next start finds the unfinished new version and the old log: it
  // keeps the one out of the way, says so, and goes on with the other, unchanged.
  void restart_over(const TmuxSession& killed) {
    TmuxSession again;
    for (const auto name : {std::string_view(kConfigName), kLogName, kWorkName}) {
      std::filesystem::copy_file(killed.work_dir() / name, again.work_dir() / name);
    }
    const auto leftover = on_disk(again.work_dir() / kWorkName);
    open_vhf_editor(again);
    ASSERT_TRUE(again.wait_for("QTHREC.TMP is kept as QTHREC.SAV !"));
    again.press({"Space"});
    ASSERT_TRUE(again.wait_for(" Delete old file ? ( Y or N )"));
    again.press({"n"});
    EXPECT_TRUE(header_reads(again, "QSO to bee entered (30001)"));
    EXPECT_FALSE(is_there(again.work_dir() / kWorkName));
    EXPECT_EQ(on_disk(again.work_dir() / "QTHREC.SAV"), leftover);
    EXPECT_EQ(version_of(on_disk(again.work_dir() / kLogName), versions_), "old");
    expect_quiet(again);
  }

  const LogVersions versions_ = log_versions();
};

TEST_F(LogKillJourney, AKillDuringADeleteLeavesTheOldOrTheNewLogComplete) {
  Outcome outcome;
  int attempts = 0;
  while (!outcome.landed_mid_delete && attempts < kAttempts && !HasFailure()) {
    ++attempts;
    kill_during_delete(outcome);
  }
  // Whether the kill came before the rename depends on the machine's speed;
  // the log must be whole either way, so timing alone never fails the test.
  RecordProperty("kill_landed_mid_delete", outcome.landed_mid_delete ? "yes" : "no");
  RecordProperty("attempts", attempts);
  RecordProperty("leftover_work_file_bytes", static_cast<int>(outcome.leftover_bytes));
  if (!outcome.landed_mid_delete) {
    std::cout << "every delete finished before the kill: the mid-delete case was not reached\n";
  }
}

}  // namespace
}  // namespace journeys
