// Key to echo in the QSO editor beside a rotator that turns, is silent,
// answers garbage, is slow or is gone: the program runs in a child on a
// pseudo-terminal, the rotator through Hamlib, and the parent times each
// typed character until the terminal shows it, side by side with no rotator.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/machine_child.hpp"
#include "contest/editor/qso_editor.hpp"
#include "platform/rig/hamlib_rotator.hpp"
#include "support/fake_server.hpp"
#include "support/private_rigctld.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

namespace fs = std::filesystem;
using bench::check;
using Clock = std::chrono::steady_clock;
using testing_support::FakeServer;

constexpr int kStartQuietMs = 1500;
constexpr int kKeyQuietMs = 200;
constexpr int kKeys = 30;
constexpr std::string_view kF7 = "\x1b[18~";
// A letter no line of the panel holds, so that its echo is the typed one.
constexpr char kTyped = 'Z';

// The milliseconds from each typed key to its echo, in the editor's mode
// field after F7 turned the antenna toward JO99 (when a rotator turns).
std::vector<double> key_to_echo(const fs::path& dir, std::optional<std::string> rotator_port) {
  auto child = bench::machine_child(dir, [&](platform::TerminalMachine& machine, int /*report*/) {
    std::unique_ptr<platform::Rotator> rotator = std::make_unique<platform::NoRotator>();
    if (rotator_port)
      rotator =
          std::make_unique<platform::HamlibRotator>(platform::RotatorChoice{2, *rotator_port, 0});
    tui::Ui ui(platform::replaced(machine.devices(), {.rotator = rotator.get()}));
    tui::reset_window_stack(ui);
    contest::edit_qso_log(ui, {2, false}, "JO89");
    return 0;
  });
  child.drain(kStartQuietMs);
  for (const char* field : {"\r", "sm5abc\r", "1230\r", "59\r", "59\r", "jo99\r"}) {
    child.type(field);
    child.drain(kKeyQuietMs);
  }
  child.type(kF7);
  child.drain(kKeyQuietMs);
  std::vector<double> times;
  for (int n = 0; n < kKeys; ++n) {
    const auto typed = Clock::now();
    child.type(std::string(1, kTyped));
    std::string shown;
    while (shown.find(kTyped) == std::string::npos) {
      const std::string more = child.read_some(5000);
      check(!more.empty(), "the typed key was not echoed within 5 s");
      shown += more;
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - typed).count());
    child.type("\x7f");
    child.drain(20);
  }
  // The first Esc empties the QSO typed, the second ends the editor.
  child.type("\x1b");
  child.drain(kKeyQuietMs);
  child.type("\x1b");
  check(child.finish() == 0, "the editor did not end on Esc");
  return times;
}

void report(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("rot_key_ms %-26s median %6.2f  max %7.2f  (%zu keys)\n", name,
              times[times.size() / 2], times.back(), times.size());
}

}  // namespace

int main() {
  try {
    if (!testing_support::PrivateRotctld::installed()) {
      std::printf("rotator_bench: rotctld is not installed\n");
      return 0;
    }
    char name[] = "/tmp/rotator_bench.XXXXXX";
    check(mkdtemp(name) != nullptr, "cannot make a temporary directory");
    const fs::path dir = name;
    testing_support::PrivateRotctld rotctld;
    rotctld.start();
    report("no rotator", key_to_echo(dir, std::nullopt));
    report("rotctld -m 1, turning", key_to_echo(dir, rotctld.address()));
    {
      FakeServer silent(FakeServer::Kind::silent);
      report("never answers", key_to_echo(dir, silent.address()));
    }
    {
      FakeServer garbage(FakeServer::Kind::garbage);
      report("answers garbage", key_to_echo(dir, garbage.address()));
    }
    {
      FakeServer slow(FakeServer::Kind::slow, rotctld.port(), std::chrono::milliseconds(300));
      report("answers 300 ms late", key_to_echo(dir, slow.address()));
    }
    {
      FakeServer slower(FakeServer::Kind::slow, rotctld.port(), std::chrono::milliseconds(1000));
      report("answers 1 s late", key_to_echo(dir, slower.address()));
    }
    const std::string gone = rotctld.address();
    rotctld.stop();
    report("rotctld killed", key_to_echo(dir, gone));
    fs::remove_all(dir);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rotator_bench: %s\n", error.what());
    return 1;
  }
}
