// The real program from its start to the main menu, and idle there, on a
// pseudo-terminal of 80 x 25: with a sound server of the benchmark's own
// (PulseAudio with a null sink, reached through ALSA's default device, as
// the sound test has it), and without any sound, in interleaved passes.
// The title runs in full, tune and all; the welcome window is dismissed
// with a key. Measured: the time from starting the program to its first
// output, its memory at the menu once its sound has ended, and at the menu
// the processor time and wake-ups of the program (every thread) and of the
// sound server. The program to run may be given as the argument.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/check.hpp"
#include "bench/figures.hpp"
#include "bench/process_usage.hpp"
#include "bench/program_child.hpp"
#include "support/fresh_directory.hpp"
#include "support/pty_child.hpp"
#include "support/sound_server.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPasses = 5;
constexpr int kPatienceMs = 30000;
// Left to the program at the menu before it is measured: its sound's stream
// closes a second after the tune, and the server's idle null sink may have
// started playing it two seconds late.
constexpr auto kSettle = 2s;
constexpr auto kStreamPatience = 15s;
constexpr int kIdleMs = 5000;

struct Run {
  double first_output_ms, rss_mb, peak_rss_mb;
  double cpu_pct, wakeups_per_s;
  double server_cpu_pct, server_wakeups_per_s;  // 0 without a server
  int server_streams;                           // the program's streams on the server at the menu
};

Run run(const std::string& program, const testing_support::SoundServer* server) {
  const fs::path root = testing_support::fresh_directory("zepran-start-");
  fs::create_directories(root / "home");
  fs::create_directories(root / "runtime");
  fs::create_directories(root / "work");
  std::vector<std::string> environment = bench::program_environment(root / "home");
  environment.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
  if (server != nullptr) {
    server->route_alsa_from(root / "home");
    for (const auto& variable : server->client_environment()) environment.push_back(variable);
  }
  const auto started = Clock::now();
  testing_support::PtyChild child = bench::program_child(program, root / "work", environment);
  bench::check(!child.read_some(kPatienceMs).empty(), "the program shows nothing");
  Run result{};
  result.first_output_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  bench::ProgramOutput shown(child);
  shown.wait_for("CONTINUE");
  child.type(" ");
  shown.wait_for("choice");
  std::this_thread::sleep_for(kSettle);
  if (server != nullptr) {
    server->wait_for_streams(0, kStreamPatience);
    result.server_streams = server->streams();
  }
  const pid_t pid = child.pid();
  result.rss_mb = bench::status_mb(pid, "VmRSS");
  result.peak_rss_mb = bench::status_mb(pid, "VmHWM");
  const auto before = bench::usage_of(pid);
  const auto server_before =
      server != nullptr ? bench::usage_of(server->pid()) : bench::ProcessUsage{};
  const auto idle_start = Clock::now();
  shown.wait_quiet(kIdleMs);
  const double seconds = std::chrono::duration<double>(Clock::now() - idle_start).count();
  const auto after = bench::usage_of(pid);
  result.cpu_pct = (after.cpu_ms - before.cpu_ms) / (seconds * 1e3) * 100;
  result.wakeups_per_s = (after.switches - before.switches) / seconds;
  if (server != nullptr) {
    const auto server_after = bench::usage_of(server->pid());
    result.server_cpu_pct = (server_after.cpu_ms - server_before.cpu_ms) / (seconds * 1e3) * 100;
    result.server_wakeups_per_s = (server_after.switches - server_before.switches) / seconds;
  }
  child.type("x\r");
  if (child.finish() != 0) throw std::runtime_error("the program did not end with X Enter");
  fs::remove_all(root);
  return result;
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string program = argc > 1 ? argv[1] : ZEPRAN_BINARY;
  const testing_support::SoundServer server;
  if (!server.running()) throw std::runtime_error("no sound server: " + server.why_not());
  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    const Run sound = run(program, &server);
    const Run silent = run(program, nullptr);
    figures.add("start_first_output_ms_sound_server", sound.first_output_ms);
    figures.add("start_first_output_ms_no_sound", silent.first_output_ms);
    // The goal is at most 20.
    figures.add("start_first_output_sound_server_minus_no_sound_ms",
                sound.first_output_ms - silent.first_output_ms);
    figures.add("start_rss_mb_sound_server", sound.rss_mb);
    figures.add("start_rss_mb_no_sound", silent.rss_mb);
    // The goal is at most 2.
    figures.add("start_rss_sound_server_minus_no_sound_mb", sound.rss_mb - silent.rss_mb);
    figures.add("start_peak_rss_mb_sound_server", sound.peak_rss_mb);
    figures.add("start_peak_rss_mb_no_sound", silent.peak_rss_mb);
    // The goals are under 0.5 % and under 20 a second, with the server idle too.
    figures.add("idle_cpu_pct_sound_server", sound.cpu_pct);
    figures.add("idle_cpu_pct_no_sound", silent.cpu_pct);
    figures.add("idle_wakeups_per_s_sound_server", sound.wakeups_per_s);
    figures.add("idle_wakeups_per_s_no_sound", silent.wakeups_per_s);
    figures.add("server_idle_cpu_pct", sound.server_cpu_pct);
    figures.add("server_idle_wakeups_per_s", sound.server_wakeups_per_s);
    figures.add("server_streams_at_menu", sound.server_streams);
  }
  figures.print();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "start_bench: %s\n", error.what());
  return 1;
}
