// keyer_key_ms: the echo of a key typed in the QSO editor's call field while
// cwdaemon sends a message, beside the same editor and keyer idle, through
// the real terminal on a pseudo-terminal. cwdaemon is Debian's, keying
// nothing, on a port of the bench's own; the passes interleave the two.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.hpp"
#include "bench/machine_child.hpp"
#include "contest/editor/qso_editor.hpp"
#include "platform/network/cwdaemon_keyer.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_cwdaemon.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPasses = 5;
constexpr int kKeys = 40;
// A minute of Morse at 10 WPM: it is still being sent when the keys are done.
constexpr const char* kLongMessage = "PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS";
constexpr int kSlowWpm = 10;
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kDelete = "\x7f";
constexpr std::string_view kEsc = "\x1b";

// The median echo of keys typed and rubbed out in the call field, with
// cwdaemon sending all the while or idle.
double key_echo_ms(const fs::path& dir, const std::string& port, bool sending) {
  auto child = bench::machine_child(dir, [&](platform::TerminalMachine& machine, int report) {
    platform::CwdaemonKeyer keyer("127.0.0.1", port);
    for (int tries = 0; tries < 500 && keyer.state() != platform::KeyerState::idle; ++tries) {
      std::this_thread::sleep_for(10ms);
    }
    if (keyer.state() != platform::KeyerState::idle) return 2;
    if (sending) keyer.send(kLongMessage, kSlowWpm);
    bench::ReportingKeyboard keyboard(machine.terminal, report);
    tui::Ui ui(platform::replaced(machine.devices(), {.keyboard = &keyboard, .keyer = &keyer}));
    tui::reset_window_stack(ui);
    contest::edit_qso_log(ui, {2, false}, "JO89XJ", nullptr, {"SM5XYZ", ""});
    return 0;
  });
  bench::KeyReports reports(child);
  reports.type(kEnter);  // the band as it stands: on to the call
  std::vector<double> echoes;
  for (int key = 0; key < kKeys; ++key) {
    echoes.push_back(reports.type(std::string(1, static_cast<char>('A' + key % 26))));
    reports.type(kDelete);
  }
  // While sending, the first Esc stops the message and the editor stays.
  if (sending) reports.type(kEsc);
  child.type(kEsc);
  bench::check(child.finish() == 0, "the editor with the keyer failed");
  return bench::median(echoes);
}

}  // namespace

int main() try {
  if (!testing_support::PrivateCwdaemon::installed()) {
    std::printf("keyer_bench: cwdaemon is not installed\n");
    return 0;
  }
  const testing_support::TemporaryFolder dir("zepran-keyer-bench-");
  testing_support::PrivateCwdaemon cwdaemon;
  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double idle = key_echo_ms(dir.path(), cwdaemon.port(), false);
    const double sending = key_echo_ms(dir.path(), cwdaemon.port(), true);
    figures.add("keyer_key_ms_idle", idle);
    figures.add("keyer_key_ms_sending", sending);
    // The goal is at most 1.1.
    figures.add("keyer_key_sending_per_idle", sending / idle);
  }
  figures.print();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "keyer_bench: %s\n", error.what());
  return 1;
}
