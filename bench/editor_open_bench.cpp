// The QSO editor opened on a full log of 32767 QSOs beside an empty one, with
// the suggestions on (no call history), on the scripted machine in
// interleaved passes: the time from the call until the editor first waits
// for a key (on the full log, at the old-file question, its index and
// suggestions built), the heap it then holds per QSO of the full log beyond
// what it holds on the empty one, and the time from Esc in the first field
// until the editor has returned, everything it held freed. Each pass runs
// once with glibc's fast bins and once without (mallopt(M_MXFAST, 0), as the
// program does), and after Esc times the first large block taken, as the
// report's first read takes one. Then the same through the real program
// (its VHF entry, on a pseudo-terminal): from the Enter on the contest menu's
// entry until the editor asks whether to delete the old log, on a log of one
// QSO beside the full one, and from Esc in the form until the test's
// questions show.

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/figures.hpp"
#include "bench/program_child.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "station/program_files.hpp"
#include "support/fresh_directory.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPasses = 7;
constexpr const char* kHome = "JO89XJ";
constexpr contest::LogVariant kVhf = {2, false};
// glibc's default on a 64-bit machine: 64 * sizeof(size_t) / 4.
constexpr int kDefaultFastBins = 128;
constexpr size_t kLargeBlock = 4 << 20;

double heap_bytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::unique_ptr<testing_support::ScriptedMachine> machine_with_log(int qsos) {
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(static_cast<size_t>(qsos));
  for (auto& record : log) record = bench::random_qso(generator);
  auto machine = std::make_unique<testing_support::ScriptedMachine>();
  if (qsos > 0) machine->write_file(contest::kLogName, contest::log_of(log));
  return machine;
}

struct Opening {
  double open_ms = 0;
  double heap_bytes = 0;  // held while the first field waits, beyond the heap before
  double esc_ms = 0;
  double large_block_ms = 0;  // the first large block taken after the editor
};

// The editor on the machine's log: opened, the old log kept, left with Esc.
Opening open_and_leave(testing_support::ScriptedMachine& machine, bool old_log) {
  Opening opening;
  tui::Ui ui(machine.devices());
  tui::reset_window_stack(ui);
  contest::EditorSources sources;
  Clock::time_point start, esc;
  double heap_before = 0;
  machine.keyboard.pause([&] { opening.open_ms = ms_between(start, Clock::now()); });
  if (old_log) machine.keyboard.type("n");
  machine.keyboard.pause([&] {
    opening.heap_bytes = heap_bytes() - heap_before;
    esc = Clock::now();
  });
  machine.keyboard.type("<Esc>");
  heap_before = heap_bytes();
  start = Clock::now();
  contest::edit_qso_log(ui, kVhf, kHome, &sources);
  const auto left = Clock::now();
  opening.esc_ms = ms_between(esc, left);
  auto* block = static_cast<char*>(std::malloc(kLargeBlock));
  std::memset(block, 1, kLargeBlock);
  opening.large_block_ms = ms_between(left, Clock::now());
  std::free(block);
  return opening;
}

struct ProgramWaits {
  double open_ms = 0;
  double esc_ms = 0;
};

// The real program in the machine's folder, through its menus into the editor and out.
ProgramWaits program_waits(const testing_support::ScriptedMachine& machine, bool old_log) {
  const std::filesystem::path home = testing_support::fresh_directory("zepran-editor-home-");
  auto child = bench::program_child(ZEPRAN_BINARY, machine.dir, bench::program_environment(home));
  bench::ProgramOutput shown(child);
  child.type("x");
  shown.wait_for("CONTINUE");
  child.type(" ");
  shown.wait_for("choice");
  child.type("m\r");
  shown.wait_for("Vhf");
  ProgramWaits waits;
  auto start = Clock::now();
  child.type("v\r");
  if (old_log) {
    shown.wait_for("Delete");
    waits.open_ms = ms_between(start, Clock::now());
    child.type("n");
    shown.wait_for("entered");
  } else {
    shown.wait_for("entered");
    waits.open_ms = ms_between(start, Clock::now());
  }
  shown.wait_quiet(200);
  start = Clock::now();
  child.type("\x1b");
  shown.wait_for("Name");
  waits.esc_ms = ms_between(start, Clock::now());
  // The questions answered and the report written, as the contest menu goes on.
  child.type("Bench\r");
  child.type("JUN93\r");
  shown.wait_for("JUN93");
  child.type("\r");
  shown.wait_for("named");
  child.type("x");
  shown.wait_for("Vhf");
  child.type("\x1b");
  shown.wait_for("choice");
  child.type("x\r");
  child.finish();
  std::filesystem::remove_all(home);
  return waits;
}

std::unique_ptr<testing_support::ScriptedMachine> configured(
    std::unique_ptr<testing_support::ScriptedMachine> machine) {
  machine->write_file(
      station::kConfigFileName,
      testing_support::config_image({"Ann", "SM0XYZ", "Box 1", kHome, "", "", "", "", "", "", "",
                                     "", "62", "14", "1", "4", "0"}));
  return machine;
}

}  // namespace

int main() {
  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const bool fast_bins : {false, true}) {
      // Each run on a folder of its own, as the operator finds it.
      auto empty = machine_with_log(0);
      auto full = machine_with_log(contest::kMaxLogRecords);
      mallopt(M_MXFAST, fast_bins ? kDefaultFastBins : 0);
      const std::string way = fast_bins ? "_fast_bins" : "";
      const Opening on_empty = open_and_leave(*empty, false);
      const Opening on_full = open_and_leave(*full, true);
      figures.add("editor_open_ms_empty_log" + way, on_empty.open_ms);
      figures.add("editor_open_ms_full_log" + way, on_full.open_ms);
      figures.add("editor_open_full_per_empty" + way, on_full.open_ms / on_empty.open_ms);
      figures.add("editor_heap_bytes_per_qso" + way,
                  (on_full.heap_bytes - on_empty.heap_bytes) / contest::kMaxLogRecords);
      figures.add("editor_esc_ms_full_log" + way, on_full.esc_ms);
      figures.add("large_block_after_esc_ms" + way, on_full.large_block_ms);
    }
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    // An old log of one QSO goes the same way as the full one: loaded, the beep, the question.
    auto small = configured(machine_with_log(1));
    auto full = configured(machine_with_log(contest::kMaxLogRecords));
    const ProgramWaits on_small = program_waits(*small, true);
    const ProgramWaits on_full = program_waits(*full, true);
    figures.add("program_editor_open_ms_one_qso", on_small.open_ms);
    figures.add("program_editor_open_ms_full_log", on_full.open_ms);
    figures.add("program_editor_open_full_per_one_qso", on_full.open_ms / on_small.open_ms);
    figures.add("program_editor_esc_ms_one_qso", on_small.esc_ms);
    figures.add("program_editor_esc_ms_full_log", on_full.esc_ms);
  }
  figures.print();
  return 0;
}
