// What the operator waits for in the QSO editor, through the real terminal
// on a pseudo-terminal: the echo of a key typed in the call field, and a
// completed QSO stored (written and synced, the aids brought up to date,
// the form shown again), each from the key typed until the editor waits
// for the next. On an empty log beside a full one, each a program of its
// own, in interleaved passes, so that their ratio shows whether the wait
// grows with the log.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/editor_child.hpp"
#include "bench/figures.hpp"
#include "bench/machine_child.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/fresh_directory.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPasses = 5;
constexpr int kKeys = 40;
constexpr int kStores = 5;
constexpr const char* kHome = "JO89XJ";
constexpr contest::LogVariant kVhf = {2, false};
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kDelete = "\x7f";
constexpr std::string_view kEsc = "\x1b";

struct Waits {
  double key_echo_ms;  // the median of the pass's keys
  double store_ms;     // the median of its stores
};

// The editor in a program of its own on the log in `dir` (none there: a new
// log): keys typed in the call field and rubbed out again, then QSOs typed
// and stored.
Waits editor_waits(const fs::path& dir, bool old_log) {
  auto child = bench::editor_child(dir, kVhf, kHome);
  bench::KeyReports reports(child);
  if (old_log) reports.type("n");  // the old log is not deleted
  reports.type(kEnter);            // the band as it stands: on to the call
  std::vector<double> echoes;
  for (int key = 0; key < kKeys; ++key) {
    echoes.push_back(reports.type(std::string(1, static_cast<char>('A' + key % 26))));
    reports.type(kDelete);
  }
  std::mt19937 generator(20240601);
  std::vector<double> stores;
  for (int qso = 0; qso < kStores; ++qso) {
    const contest::QsoRecord record = bench::random_qso(generator);
    for (const std::string& field : {record.call_sign, std::string("1230"), std::string("599"),
                                     std::string("579"), record.locator}) {
      reports.type(field + std::string(kEnter));
    }
    reports.type("SSB");
    stores.push_back(reports.type(kEnter));
    reports.type(kEnter);  // the band again, on to the call
  }
  child.type(kEsc);
  bench::check(child.finish() == 0, "the editor on the pseudo-terminal failed");
  return {bench::median(echoes), bench::median(stores)};
}

}  // namespace

int main() try {
  const fs::path empty_dir = testing_support::fresh_directory("zepran-editor-empty-");
  const fs::path full_dir = testing_support::fresh_directory("zepran-editor-full-");
  // Full, but for the QSOs the passes store.
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords - kStores);
  for (auto& record : log) record = bench::random_qso(generator);
  const std::string full_log = contest::log_of(log);

  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    fs::remove(empty_dir / contest::kLogName);
    const Waits empty = editor_waits(empty_dir, false);
    bench::write_file(full_dir / contest::kLogName, full_log);
    const Waits full = editor_waits(full_dir, true);
    figures.add("key_echo_ms_empty_log", empty.key_echo_ms);
    figures.add("key_echo_ms_full_log", full.key_echo_ms);
    // The goal is at most 1.2.
    figures.add("key_echo_full_per_empty", full.key_echo_ms / empty.key_echo_ms);
    figures.add("store_ms_empty_log", empty.store_ms);
    figures.add("store_ms_full_log", full.store_ms);
    figures.add("store_full_per_empty", full.store_ms / empty.store_ms);
  }
  bench::print_value("full_log_qsos", static_cast<double>(log.size()));
  figures.print();
  fs::remove_all(empty_dir);
  fs::remove_all(full_dir);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "editor_bench: %s\n", error.what());
  return 1;
}
