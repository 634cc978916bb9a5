// The QSO editor's operating aids on a full log of 32767 QSOs: building the
// index when the editor starts, keeping it current as a QSO is stored, and
// what a key costs (the rig looked at, the path and the earlier QSOs of the
// form shown) on the full log beside an empty one, in the same run, so that
// their ratio shows whether a key's cost grows with the log; and the index's
// build and heap a QSO at 1000, 8192 and 32767 QSOs.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "contest/editor/operating_aids.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

constexpr int kStores = 2000;
constexpr int kKeys = 20000;
constexpr const char* kHome = "JO89XJ";

// The cost of one key in the editor with the aids over this log, in microseconds.
double key_us(testing_support::ScriptedMachine& machine, tui::Ui& ui,
              const contest::QsoRecord& form) {
  contest::OperatingAids aids(ui, kHome);
  aids.open_panel();
  aids.index_log(machine.files.path_of(contest::kLogName));
  return bench::best_ms([&] {
           for (int key = 0; key < kKeys; ++key) {
             aids.read_rig();
             aids.show_qso(form, std::nullopt);
           }
         }) *
         1000 / kKeys;
}

// The index of the log's first `qsos` QSOs: its build from the disk, a QSO,
// and the heap it keeps, a QSO; gives the build's microseconds a QSO.
double print_build(testing_support::ScriptedMachine& machine, tui::Ui& ui,
                   const std::vector<contest::QsoRecord>& log, size_t qsos) {
  machine.write_file(contest::kLogName,
                     contest::log_of({log.begin(), log.begin() + static_cast<long>(qsos)}));
  const auto path = machine.files.path_of(contest::kLogName);
  contest::OperatingAids aids(ui, kHome);
  aids.open_panel();
  const double build_ms = bench::best_ms([&] { aids.index_log(path); });
  contest::OperatingAids fresh(ui, kHome);
  fresh.open_panel();
  const size_t heap_before = mallinfo2().uordblks;
  fresh.index_log(path);
  const size_t heap_kept = mallinfo2().uordblks - heap_before;
  const double build_us_per_qso = build_ms * 1000 / static_cast<double>(qsos);
  std::printf("aids_build_ms_%zu: %.2f\n", qsos, build_ms);
  std::printf("aids_build_us_per_qso_%zu: %.3f\n", qsos, build_us_per_qso);
  std::printf("aids_bytes_per_qso_%zu: %.1f\n", qsos,
              static_cast<double>(heap_kept) / static_cast<double>(qsos));
  return build_us_per_qso;
}

}  // namespace

int main() {
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords);
  for (auto& record : log) record = bench::random_qso(generator);
  const std::string log_bytes = contest::log_of(log);

  testing_support::ScriptedMachine machine;
  machine.rig.tune(432.2e6, "USB");
  tui::Ui ui(machine.devices());
  tui::reset_window_stack(ui);
  // A call of the log on its band, so that every key finds a dupe.
  const contest::QsoRecord form = log[log.size() / 2];

  const double small_us = print_build(machine, ui, log, 1000);
  print_build(machine, ui, log, 8192);
  const double full_us = print_build(machine, ui, log, log.size());
  std::printf("aids_build_per_qso_full_per_1000: %.2f\n", full_us / small_us);

  machine.write_file(contest::kLogName, "");
  const double empty_key_us = key_us(machine, ui, form);

  machine.write_file(contest::kLogName, log_bytes);
  const double full_key_us = key_us(machine, ui, form);
  contest::OperatingAids aids(ui, kHome);
  aids.open_panel();
  const double build_ms =
      bench::best_ms([&] { aids.index_log(machine.files.path_of(contest::kLogName)); });

  std::vector<contest::QsoRecord> stores(kStores);
  for (auto& record : stores) record = bench::random_qso(generator);
  const double stores_ms = bench::best_ms([&] {
    const auto last = static_cast<int32_t>(log.size());
    for (int i = 0; i < kStores; ++i) aids.inserted(last + i, stores[static_cast<size_t>(i)]);
    for (int i = kStores - 1; i >= 0; --i) aids.deleted(last + i);
  });

  std::printf("contacts: %zu\n", log.size());
  std::printf("aids_build_ms: %.1f\n", build_ms);
  // A stored QSO added to the index and the totals shown, and later taken
  // out again, as a rewrite does.
  std::printf("aids_update_us: %.2f\n", stores_ms * 1000 / (2 * kStores));
  std::printf("aids_key_us_full_log: %.2f\n", full_key_us);
  std::printf("aids_key_us_empty_log: %.2f\n", empty_key_us);
  std::printf("aids_key_full_per_empty: %.2f\n", full_key_us / empty_key_us);
  return 0;
}
