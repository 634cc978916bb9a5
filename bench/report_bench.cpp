// The contest log report of a full log of 32767 QSOs, and beside it, in the
// same run, what its 65534 distance computations alone cost, so that the
// ratio shows what the rest (reading the log twice, scoring, the multiplier
// lists, formatting and writing) adds. Times are the best of a few passes,
// since the machine is shared.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_log.hpp"
#include "contest/contest_report.hpp"
#include "contest/log_export.hpp"
#include "contest/multiplier_lists.hpp"
#include "contest/qso_log.hpp"
#include "contest/qso_record.hpp"
#include "geo/great_circle.hpp"
#include "geo/locator.hpp"
#include "station/config_file.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

constexpr const char* kHome = "JO89XJ";

std::vector<contest::QsoRecord> full_log() {
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords);
  for (auto& record : log) record = bench::random_qso(generator);
  return log;
}

}  // namespace

int main() {
  testing_support::ScriptedMachine machine;
  const auto log = full_log();
  std::string log_bytes;
  for (const auto& record : log) {
    const auto bytes = contest::encode_qso(record);
    log_bytes.append(bytes.begin(), bytes.end());
  }
  machine.write_file(contest::kLogName, log_bytes);
  machine.write_file(station::kConfigFileName,
                     testing_support::config_image({"Ann", "SM0XYZ", "Box 1", kHome, "", "", "", "",
                                                    "", "", "", "", "62", "14", "1", "4", "0"}));
  station::ConfigFile config(machine.files, machine.file_system);
  config.open();
  contest::ContestSetup setup;
  setup.test_name = "Bench";
  setup.test_date = "JUN93";
  for (const char letter : {'A', 'D', 'H'})
    setup.scoring_choices[contest::choice_index(letter)] = true;

  tui::Ui ui(machine.devices());
  std::string report_name;
  const double report_ms = bench::best_ms([&] {
    tui::reset_window_stack(ui);
    machine.keyboard.type("x");  // the key the completion waits for
    contest::write_contest_log(ui, config, setup, 2, report_name);
  });

  // The same log as ADIF, every QSO with all its fields.
  contest::ExportAnswers answers;
  answers.format = contest::ExchangeFormat::adif;
  answers.date = "2026-09-05";
  size_t export_bytes = 0;
  const double export_ms = bench::best_ms([&] {
    export_bytes = contest::prepare_export(machine.files, machine.file_system, config, answers, {})
                       .file.text.size();
  });

  std::vector<geo::Coordinates> points;
  for (auto record : log) points.push_back(geo::check_locator(record.locator).centre);
  std::string home = kHome;
  const geo::Coordinates home_point = geo::check_locator(home).centre;
  volatile double sink = 0;
  const double distances_ms = bench::best_ms([&] {
    double sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& point : points)
        sum += geo::distance_and_bearing(home_point, point).distance_km;
    }
    sink = sink + sum;
  });

  contest::MultiplierLists lists;
  size_t listed = 0;
  const double lists_ms = bench::best_ms([&] {
    contest::clear_lists(lists);
    for (const auto& record : log) {
      contest::collect_multipliers(lists, record.call_sign, contest::square_of(record.locator));
    }
    listed = contest::prefix_listing(lists).size() + contest::square_listing(lists).size();
  });

  std::printf("contacts: %zu\n", log.size());
  std::printf("distance_computations: %zu\n", 2 * points.size());
  std::printf("prefixes: %ld\n", contest::prefix_count(lists));
  std::printf("squares: %ld\n", contest::square_count(lists));
  std::printf("listing_lines: %zu\n", listed);
  std::printf("report_bytes: %zu\n", machine.read_file(report_name + ".PRI").size());
  std::printf("report_ms: %.1f\n", report_ms);
  std::printf("export_ms: %.1f\n", export_ms);
  std::printf("adif_bytes: %zu\n", export_bytes);
  std::printf("distances_ms: %.1f\n", distances_ms);
  std::printf("lists_ms: %.1f\n", lists_ms);
  std::printf("report_per_distances: %.2f\n", report_ms / distances_ms);
  return 0;
}
