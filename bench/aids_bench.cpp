// The QSO editor's operating aids on a full log of 32767 QSOs: building the
// index when the editor starts, keeping it current as a QSO is stored, and
// what a key costs (the rig looked at, the path and the earlier QSOs of the
// form shown) on the full log beside an empty one, in the same run, so that
// their ratio shows whether a key's cost grows with the log.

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
