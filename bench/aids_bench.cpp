// The QSO editor's operating aids: building their index when the editor
// starts, on logs of 1000, 8192 and 32767 QSOs in interleaved passes, and
// the heap the index keeps per QSO, measured by the allocator around the
// build, whatever the index is made of. The build's time per QSO on the
// largest log over that on the smallest shows whether it grows faster than
// the log. Beside it, in the same passes, the index of a joined station
// built from as many QSOs of two positions in station order, which a
// position does again at each change the station makes, and its time over
// the log's.

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/figures.hpp"
#include "contest/editor/operating_aids.hpp"
#include "contest/editor/station_aids.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "geodesy/locator.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

constexpr int kPasses = 5;
constexpr const char* kHome = "JO89XJ";
constexpr int kSizes[] = {1000, 8192, contest::kMaxLogRecords};

// The bytes the heap holds now, in small blocks and in mapped ones.
double heap_bytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// A machine with a log of `qsos` random QSOs.
std::unique_ptr<testing_support::ScriptedMachine> machine_with_log(int qsos) {
  std::mt19937 generator(20240601 + qsos);
  std::vector<contest::QsoRecord> log(static_cast<size_t>(qsos));
  for (auto& record : log) record = bench::random_qso(generator);
  auto machine = std::make_unique<testing_support::ScriptedMachine>();
  machine->write_file(contest::kLogName, contest::log_of(log));
  return machine;
}

// A station of two positions holding `qsos` random QSOs, one every 5 s,
// each at its stored moment's time of day.
contest::StationQsos station_of(int qsos) {
  std::mt19937 generator(20240602 + qsos);
  const auto start =
      std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + std::chrono::hours(14);
  contest::StationQsos station;
  for (int i = 0; i < qsos; ++i) {
    const auto stored = start + std::chrono::seconds(5 * i);
    const std::chrono::hh_mm_ss clock(stored - std::chrono::floor<std::chrono::days>(stored));
    contest::QsoRecord record = bench::random_qso(generator);
    record.time_gmt = static_cast<double>(clock.hours().count()) +
                      static_cast<double>(clock.minutes().count()) / 100;
    station.take(contest::new_station_entry({contest::new_qso_id(), stored, std::nullopt}, record,
                                            i % 2 == 0 ? "A" : "B",
                                            static_cast<uint64_t>(i / 2 + 1)));
  }
  return station;
}

}  // namespace

int main() {
  std::vector<std::unique_ptr<testing_support::ScriptedMachine>> machines;
  std::vector<contest::StationQsos> stations;
  for (const int qsos : kSizes) {
    machines.push_back(machine_with_log(qsos));
    stations.push_back(station_of(qsos));
  }
  const auto home = geo::locator_centre(kHome);

  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    std::vector<double> us_per_qso;
    for (size_t size = 0; size < std::size(kSizes); ++size) {
      auto& machine = *machines[size];
      const std::string at = std::to_string(kSizes[size]);
      tui::Ui ui(machine.devices());
      tui::reset_window_stack(ui);
      contest::OperatingAids aids(ui, kHome);
      aids.open_panel();
      const double heap_before = heap_bytes();
      const double ms = bench::milliseconds_of([&] {
        aids.log_changed(contest::LogChange::loaded(machine.files.path_of(contest::kLogName)));
      });
      figures.add("aids_build_ms_" + at, ms);
      figures.add("aids_bytes_per_qso_" + at, (heap_bytes() - heap_before) / kSizes[size]);
      us_per_qso.push_back(ms * 1000 / kSizes[size]);
      const double station_ms = bench::milliseconds_of([&] {
        aids.take_station_index(contest::station_aids_index(stations[size], home).index);
      });
      figures.add("aids_station_build_ms_" + at, station_ms);
      figures.add("aids_station_per_log_build_" + at, station_ms / ms);
    }
    // The goal is at most 1.3.
    figures.add("aids_build_per_qso_largest_per_smallest", us_per_qso.back() / us_per_qso.front());
  }
  figures.print();
  return 0;
}
