// The QSO editor with its call history as the program runs it, through the
// real terminal on a pseudo-terminal: a QSO stored with suggestions on (from
// the locator's Enter until the form waits again), beside one append of a
// record and its fdatasync in the same folder, the floor of any store, and
// beside the editor without a history; the same store while another program
// holds the history's write lock; and the editor's wake-ups while it waits
// for a key with no rig and no rotator. Interleaved passes.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/check.hpp"
#include "bench/editor_child.hpp"
#include "bench/figures.hpp"
#include "bench/machine_child.hpp"
#include "bench/process_usage.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/history/call_history.hpp"
#include "support/fresh_directory.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPasses = 5;
constexpr int kStores = 8;
constexpr int kIdleMs = 20000;
constexpr int kSettleMs = 500;
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\x1b";

// The editor in a child with the history in `dir`, as main.cpp gives it.
testing_support::PtyChild editor_with_history(const fs::path& dir) {
  return bench::machine_child(dir, [dir](platform::TerminalMachine& machine, int report) {
    bench::ReportingKeyboard keyboard(machine.terminal, report);
    tui::Ui ui(platform::replaced(machine.devices(), {.keyboard = &keyboard}));
    tui::reset_window_stack(ui);
    contest::CallHistory history(dir / "history.sqlite");
    contest::EditorSources sources;
    sources.history = &history;
    std::promise<contest::PartialCalls> calls;
    calls.set_value(contest::PartialCalls(history.calls()));
    sources.history_calls = calls.get_future().share();
    contest::edit_qso_log(ui, {2, false}, "JO89XJ", &sources);
    return 0;
  });
}

// A history made, with one entry, so that every store has a file to learn into.
void make_history(const fs::path& file) {
  contest::CallHistory history(file);
  const std::vector<contest::HistoryEntry> entry = {
      {"SM5ABC", "JO89AA", std::chrono::year(2025) / 6 / 1, "2m"}};
  bench::check(history.learn(entry, contest::HistorySource::edi).has_value(),
               "the history could not be made");
}

// Another program's write lock on the history, until it is gone.
class HistoryLock {
 public:
  explicit HistoryLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    bench::check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK,
                 "the history could not be locked");
  }
  ~HistoryLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  HistoryLock(const HistoryLock&) = delete;
  HistoryLock& operator=(const HistoryLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// QSOs of unknown stations stored one after the other, with the history
// and its suggestions (the call, its serial, the locator) or without (every
// field typed); the median from the last Enter to the next wait.
double store_ms(const fs::path& dir, std::mt19937& generator, bool with_history) {
  fs::remove(dir / "QTHREC.REC");
  fs::remove(dir / "QTHREC.QID");
  auto child =
      with_history ? editor_with_history(dir) : bench::editor_child(dir, {2, false}, "JO89XJ");
  bench::KeyReports reports(child);
  reports.type(kEnter);  // the band as it stands: on to the call
  std::vector<double> stores;
  for (int qso = 0; qso < kStores; ++qso) {
    const contest::QsoRecord record = bench::random_qso(generator);
    const std::vector<std::string> fields =
        with_history
            ? std::vector<std::string>{record.call_sign, "12", record.locator}
            : std::vector<std::string>{record.call_sign, "1230", "599", "579", record.locator, ""};
    for (size_t field = 0; field + 1 < fields.size(); ++field) {
      reports.type(fields[field] + std::string(kEnter));
    }
    reports.type(fields.back());
    const double ms = reports.type(kEnter);
    if (qso > 0) stores.push_back(ms);        // the first also makes QTHREC.QID
    if (!with_history) reports.type(kEnter);  // the band again, on to the call
  }
  child.type(kEsc);
  bench::check(child.finish() == 0, "the editor on the pseudo-terminal failed");
  return bench::median(stores);
}

// One record appended and synced, as often as the stores.
double write_sync_floor_ms(const fs::path& dir) {
  const fs::path file = dir / "floor.bin";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0644);
  bench::check(fd >= 0, "the floor's file could not be made");
  const std::string record(61, 'x');
  std::vector<double> writes;
  for (int qso = 0; qso < kStores; ++qso) {
    writes.push_back(bench::milliseconds_of([&] {
      bench::check(::write(fd, record.data(), record.size()) == 61, "the floor's write failed");
      bench::check(::fdatasync(fd) == 0, "the floor's sync failed");
    }));
  }
  ::close(fd);
  fs::remove(file);
  return bench::median(writes);
}

// The editor waiting in the call field, with no rig and no rotator.
double idle_wakeups_per_s(const fs::path& dir) {
  fs::remove(dir / "QTHREC.REC");
  auto child = editor_with_history(dir);
  bench::KeyReports reports(child);
  reports.type(kEnter);
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));  // the screen drawn
  const auto before = bench::usage_of(child.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto after = bench::usage_of(child.pid());
  child.type(kEsc);
  bench::check(child.finish() == 0, "the editor on the pseudo-terminal failed");
  return (after.switches - before.switches) / seconds;
}

}  // namespace

int main() try {
  const fs::path dir = testing_support::fresh_directory("zepran-fast-logging-");
  make_history(dir / "history.sqlite");
  std::mt19937 generator(20240601);
  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double floor = write_sync_floor_ms(dir);
    const double store = store_ms(dir, generator, true);
    const double without = store_ms(dir, generator, false);
    double locked = 0;
    {
      const HistoryLock lock(dir / "history.sqlite");
      locked = store_ms(dir, generator, true);
    }
    figures.add("write_sync_floor_ms", floor);
    figures.add("store_ms", store);
    // The goal is at most 2.3.
    figures.add("store_per_floor", store / floor);
    figures.add("store_ms_without_history", without);
    figures.add("store_per_store_without_history", store / without);
    figures.add("store_ms_history_locked", locked);
    figures.add("store_locked_per_store", locked / store);
    // The goal is under 0.1.
    figures.add("editor_idle_wakeups_per_s", idle_wakeups_per_s(dir));
  }
  figures.print();
  fs::remove_all(dir);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "fast_logging_bench: %s\n", error.what());
  return 1;
}
