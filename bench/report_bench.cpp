// The contest log report of a full log of 32767 QSOs: on the scripted
// machine of the tests; alone in a program of its own through the real
// terminal on a pseudo-terminal, where what it draws and its look for a key
// before every record cost what they cost; and in the real program after an
// editor session on the same log, as the contest menu runs them one after
// the other, where what the editor left on the heap costs what it costs.
// Beside them, what its 65534 distance computations and its multiplier
// lists alone cost, so that the ratios show what the rest (reading the log
// twice, scoring, formatting and writing) adds. The passes are interleaved.
// The program to run may be given as the argument.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/figures.hpp"
#include "bench/machine_child.hpp"
#include "bench/process_usage.hpp"
#include "bench/program_child.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/report/contest_report.hpp"
#include "contest/scoring/multiplier_lists.hpp"
#include "contest/setup/class_test_form.hpp"
#include "contest/setup/contest_presets.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "station/config_file.hpp"
#include "support/fresh_directory.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

constexpr int kPasses = 5;
constexpr const char* kHome = "JO89XJ";
constexpr contest::LogVariant kVhf = {2, false};
// The program waits for a key once it has shown nothing for this long.
constexpr int kQuietMs = 300;

// Contacts all over the grid, so that both lists grow to thousands of entries.
std::vector<contest::QsoRecord> full_log() {
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords);
  for (auto& record : log) record = bench::random_qso(generator);
  return log;
}

contest::ContestSetup bench_setup() {
  contest::ContestSetup setup;
  setup.test_name = "Bench";
  setup.test_date = "JUN93";
  for (const char letter : {'A', 'D', 'H'})
    setup.scoring_choices[contest::choice_index(letter)] = true;
  return setup;
}

// The milliseconds, on the clock and on a processor (which the load of a
// shared machine sways less), from the Enter that closes the test's
// questions until the report shows "It is named", as the operator waits
// for it.
struct Took {
  double ms, cpu_ms;
};
Took questions_then_report(testing_support::PtyChild& child, bench::ProgramOutput& shown) {
  shown.wait_for("Name");
  child.type("Bench\r");
  child.type("JUN93\r");
  shown.wait_for("JUN93");
  shown.wait_quiet(kQuietMs);
  const bench::ProcessUsage before = bench::usage_of(child.pid());
  const auto start = std::chrono::steady_clock::now();
  child.type("\r");
  shown.wait_for("named");
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return {took.count(), bench::usage_of(child.pid()).cpu_ms - before.cpu_ms};
}

// The report alone in a program of its own, through the real terminal, as
// the contest menu's VHF entry runs it after the editor.
Took report_alone(const std::filesystem::path& dir) {
  auto child = bench::machine_child(dir, [](platform::TerminalMachine& machine, int /*report*/) {
    tui::Ui ui(machine.devices());
    station::ConfigFile config(machine.files, machine.file_system);
    config.open();
    tui::reset_window_stack(ui);
    contest::ContestSetup setup;
    contest::ask_class_test_questions(ui, setup);
    contest::load_contest_preset(ui, setup, contest::ClassTest::vhf);
    std::string report_name;
    contest::write_contest_log(ui, config, setup, kVhf, report_name);
    return 0;
  });
  bench::ProgramOutput shown(child);
  const Took took = questions_then_report(child, shown);
  child.type("x");
  bench::check(child.finish() == 0, "the report on the pseudo-terminal failed");
  return took;
}

// The real program's VHF entry on the same log: the title (its tune cut
// short), the menus, the editor (the old log kept, left with Esc), the
// questions and the report.
Took report_after_editor(const std::string& program, const std::filesystem::path& dir) {
  const std::filesystem::path home = testing_support::fresh_directory("zepran-report-home-");
  auto child = bench::program_child(program, dir, bench::program_environment(home));
  bench::ProgramOutput shown(child);
  child.type("x");
  shown.wait_for("CONTINUE");
  child.type(" ");
  shown.wait_for("choice");
  child.type("m\r");
  shown.wait_for("Vhf");
  child.type("v\r");
  shown.wait_for("Delete");
  child.type("n");
  shown.wait_for("entered");
  child.type("\x1b");
  const Took took = questions_then_report(child, shown);
  child.type("x");
  shown.wait_for("Vhf");
  child.type("\x1b");
  shown.wait_for("choice");
  child.type("x\r");
  bench::check(child.finish() == 0, "the program did not end with X Enter");
  std::filesystem::remove_all(home);
  return took;
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string program = argc > 1 ? argv[1] : ZEPRAN_BINARY;
  testing_support::ScriptedMachine machine;
  const auto log = full_log();
  machine.write_file(contest::kLogName, contest::log_of(log));
  machine.write_file(station::kConfigFileName,
                     testing_support::config_image({"Ann", "SM0XYZ", "Box 1", kHome, "", "", "", "",
                                                    "", "", "", "", "62", "14", "1", "4", "0"}));
  station::ConfigFile config(machine.files, machine.file_system);
  config.open();
  const contest::ContestSetup setup = bench_setup();
  tui::Ui ui(machine.devices());

  std::vector<geo::Coordinates> points;
  for (auto record : log) points.push_back(geo::check_locator(record.locator).centre);
  std::string home = kHome;
  const geo::Coordinates home_point = geo::check_locator(home).centre;
  volatile double sink = 0;
  contest::MultiplierLists lists;
  size_t listed = 0;
  std::string report_name;

  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double scripted_ms = bench::milliseconds_of([&] {
      tui::reset_window_stack(ui);
      machine.keyboard.type("x");  // the key the completion waits for
      contest::write_contest_log(ui, config, setup, kVhf, report_name);
    });
    const Took report = report_alone(machine.dir);
    const Took after_editor = report_after_editor(program, machine.dir);
    const double distances_ms = bench::milliseconds_of([&] {
      double sum = 0;
      for (int both = 0; both < 2; ++both) {
        for (const auto& point : points)
          sum += geo::distance_and_bearing(home_point, point).distance_km;
      }
      sink = sink + sum;
    });
    const double lists_ms = bench::milliseconds_of([&] {
      contest::clear_lists(lists);
      for (const auto& record : log) {
        contest::collect_multipliers(lists, record.call_sign, contest::square_of(record.locator));
      }
      listed = contest::prefix_listing(lists).size() + contest::square_listing(lists).size();
    });
    figures.add("scripted_report_ms", scripted_ms);
    figures.add("report_ms", report.ms);
    figures.add("report_after_editor_ms", after_editor.ms);
    figures.add("report_cpu_ms", report.cpu_ms);
    figures.add("report_after_editor_cpu_ms", after_editor.cpu_ms);
    figures.add("distances_ms", distances_ms);
    figures.add("lists_ms", lists_ms);
    figures.add("scripted_report_per_distances", scripted_ms / distances_ms);
    // The goal is at most 1.3.
    figures.add("report_per_scripted_report", report.ms / scripted_ms);
    // The goal is at most 1.2.
    figures.add("report_after_editor_per_report", after_editor.ms / report.ms);
    figures.add("report_after_editor_per_report_cpu", after_editor.cpu_ms / report.cpu_ms);
  }

  bench::print_value("contacts", static_cast<double>(log.size()));
  bench::print_value("distance_computations", static_cast<double>(2 * points.size()));
  bench::print_value("prefixes", static_cast<double>(contest::prefix_count(lists)));
  bench::print_value("squares", static_cast<double>(contest::square_count(lists)));
  bench::print_value("listing_lines", static_cast<double>(listed));
  bench::print_value("report_bytes",
                     static_cast<double>(machine.read_file(report_name + ".PRI").size()));
  figures.print();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "report_bench: %s\n", error.what());
  return 1;
}
