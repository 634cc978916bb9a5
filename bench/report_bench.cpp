// The contest log report of a full log of 32767 QSOs, and beside it, in the
// same run, what its 65534 distance computations alone cost, so that the
// ratio shows what the rest (reading the log twice, scoring, the multiplier
// lists, formatting and writing) adds; and the same report through the real
// terminal on a pseudo-terminal, where what it draws and its look for a key
// before every record cost what they cost. Times are the best of a few
// passes, since the machine is shared.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/machine_child.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/report/contest_report.hpp"
#include "contest/scoring/multiplier_lists.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "station/config_file.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

constexpr int kPasses = 5;
constexpr const char* kHome = "JO89XJ";
constexpr int kPatienceMs = 60000;
// What the child on the pseudo-terminal reports: that it waits for a key,
// and before its figure.
constexpr char kWaits = 'w';
constexpr char kFigure = '=';

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Contacts all over the grid, so that both lists grow to thousands of entries.
std::vector<contest::QsoRecord> full_log() {
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords);
  for (auto& record : log) record = bench::random_qso(generator);
  return log;
}

// The terminal as keyboard, telling the parent when a key is waited for
// and keeping the time spent waiting, which is the parent's, not the report's.
class WaitingKeyboard : public platform::Keyboard {
 public:
  WaitingKeyboard(platform::Keyboard& keys, int report) : keys_(keys), report_(report) {}

  uint8_t read_key() override {
    const auto start = Clock::now();
    if (!keys_.key_waiting()) {
      [[maybe_unused]] const ssize_t written = write(report_, &kWaits, 1);
    }
    const uint8_t code = keys_.read_key();
    waited_ += Clock::now() - start;
    return code;
  }
  bool key_waiting() override { return keys_.key_waiting(); }
  bool wait_for_key(unsigned milliseconds) override { return keys_.wait_for_key(milliseconds); }
  double waited_ms() const { return waited_.count(); }

 private:
  platform::Keyboard& keys_;
  int report_;
  Milliseconds waited_{0};
};

// The report in a child on a pseudo-terminal, on the files of `dir`; the
// parent types the key its completion waits for.
double pty_report_ms(const std::filesystem::path& dir, const contest::ContestSetup& setup) {
  auto child = bench::machine_child(dir, [&](platform::TerminalMachine& machine, int report) {
    WaitingKeyboard keyboard(machine.terminal, report);
    tui::Ui ui({machine.page, keyboard, machine.speaker, machine.terminal, machine.files,
                machine.file_system, machine.printer, machine.graphics, machine.rig,
                machine.rotator, machine.network, machine.clock});
    station::ConfigFile config(machine.files, machine.file_system);
    config.open();
    std::string report_name;
    double best = 1e300;
    for (int n = 0; n < kPasses; ++n) {
      const double waited_before = keyboard.waited_ms();
      const auto start = Clock::now();
      tui::reset_window_stack(ui);
      contest::write_contest_log(ui, config, setup, 2, report_name);
      const Milliseconds took = Clock::now() - start;
      best = std::min(best, took.count() - (keyboard.waited_ms() - waited_before));
    }
    const std::string figure = kFigure + std::to_string(best) + "\n";
    [[maybe_unused]] const ssize_t written = write(report, figure.data(), figure.size());
    return 0;
  });
  std::string figure;
  for (;;) {
    const std::string next = child.report(kPatienceMs, 1);
    bench::check(next.size() == 1, "the report on the pseudo-terminal came to no end");
    const char byte = next[0];
    if (byte == kWaits) {
      child.type("x");
    } else if (byte == '\n') {
      break;
    } else if (byte != kFigure) {
      figure += byte;
    }
  }
  bench::check(child.finish() == 0, "the report on the pseudo-terminal failed");
  return std::stod(figure);
}

}  // namespace

int main() try {
  testing_support::ScriptedMachine machine;
  const auto log = full_log();
  machine.write_file(contest::kLogName, contest::log_of(log));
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

  const double pty_ms = pty_report_ms(machine.dir, setup);

  std::printf("contacts: %zu\n", log.size());
  std::printf("distance_computations: %zu\n", 2 * points.size());
  std::printf("prefixes: %ld\n", contest::prefix_count(lists));
  std::printf("squares: %ld\n", contest::square_count(lists));
  std::printf("listing_lines: %zu\n", listed);
  std::printf("report_bytes: %zu\n", machine.read_file(report_name + ".PRI").size());
  std::printf("report_ms: %.1f\n", report_ms);
  std::printf("pty_report_ms: %.1f\n", pty_ms);
  std::printf("export_ms: %.1f\n", export_ms);
  std::printf("adif_bytes: %zu\n", export_bytes);
  std::printf("distances_ms: %.1f\n", distances_ms);
  std::printf("lists_ms: %.1f\n", lists_ms);
  std::printf("report_per_distances: %.2f\n", report_ms / distances_ms);
  std::printf("pty_report_per_report: %.2f\n", pty_ms / report_ms);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "report_bench: %s\n", error.what());
  return 1;
}
