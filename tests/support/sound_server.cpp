#include "support/sound_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "support/exec_strings.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartPatience = 10s;
constexpr auto kPoll = 50ms;

// Starts a program with exactly this environment; its output to the file.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& output, const std::filesystem::path& errors) {
  std::vector<char*> args = exec_strings(argv);
  std::vector<char*> env = exec_strings(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

bool has_ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// Asks the process to end, and makes it after a while.
void end(pid_t pid, int signal_number) {
  kill(pid, signal_number);
  for (auto waited = 0ms; waited < 5s; waited += kPoll) {
    if (has_ended(pid)) return;
    std::this_thread::sleep_for(kPoll);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::filesystem::path fresh_root() {
  auto root = fresh_directory("zepran-sound-");
  std::filesystem::create_directories(root / "home");
  std::filesystem::create_directories(root / "runtime");
  return root;
}

}  // namespace

SoundServer::SoundServer()
    : root_(fresh_root()), socket_(root_ / "pulse.socket"), recording_(root_ / "recording.raw") {
  const std::vector<std::string> environment = {"PATH=/usr/local/bin:/usr/bin:/bin",
                                                "HOME=" + (root_ / "home").string(),
                                                "XDG_RUNTIME_DIR=" + (root_ / "runtime").string()};
  const std::string rate = std::to_string(kSampleRate);
  server_ =
      spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--realtime=no", "--high-priority=no", "--log-target=stderr",
             "-L", "module-null-sink sink_name=zepran rate=" + rate + " channels=1", "-L",
             "module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string()},
            environment, "/dev/null", root_ / "server.log");
  if (server_ < 0) {
    why_not_ = "pulseaudio cannot be started (is it installed?)";
    return;
  }
  // The socket appears once both modules are loaded.
  for (auto waited = 0ms; waited < kStartPatience; waited += kPoll) {
    if (std::filesystem::exists(socket_)) return;
    if (has_ended(server_)) {
      server_ = -1;
      why_not_ = "pulseaudio ended at start: " + file_bytes(root_ / "server.log");
      return;
    }
    std::this_thread::sleep_for(kPoll);
  }
  end(server_, SIGTERM);
  server_ = -1;
  why_not_ = "pulseaudio made no socket: " + file_bytes(root_ / "server.log");
}

SoundServer::~SoundServer() {
  if (recorder_ > 0) end(recorder_, SIGINT);
  if (server_ > 0) end(server_, SIGTERM);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> SoundServer::client_environment() const {
  return {"PULSE_SERVER=unix:" + socket_.string()};
}

void SoundServer::route_alsa_from(const std::filesystem::path& home_dir) const {
  std::ofstream(home_dir / ".asoundrc") << "pcm.!default { type pulse }\n"
                                           "ctl.!default { type pulse }\n";
}

int SoundServer::streams() const {
  std::vector<std::string> environment = client_environment();
  environment.push_back("HOME=" + (root_ / "home").string());
  const auto listing = root_ / "sink-inputs";
  const pid_t pactl =
      spawn({"pactl", "list", "short", "sink-inputs"}, environment, listing, root_ / "pactl.log");
  int status = 0;
  if (pactl < 0 || waitpid(pactl, &status, 0) != pactl || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  const std::string lines = file_bytes(listing);
  return static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
}

bool SoundServer::wait_for_streams(int count, std::chrono::milliseconds patience) const {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (streams() == count) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

void SoundServer::start_recording() {
  std::vector<std::string> environment = client_environment();
  environment.push_back("HOME=" + (root_ / "home").string());
  recorder_ = spawn({"parec", "--device=zepran.monitor", "--format=s16le",
                     "--rate=" + std::to_string(kSampleRate), "--channels=1", "--raw"},
                    environment, recording_, root_ / "recorder.log");
}

std::vector<short> SoundServer::stop_recording() {
  if (recorder_ > 0) end(recorder_, SIGINT);
  recorder_ = -1;
  const std::string bytes = file_bytes(recording_);
  std::vector<short> samples(bytes.size() / sizeof(short));
  std::copy_n(bytes.data(), samples.size() * sizeof(short),
              reinterpret_cast<char*>(samples.data()));
  return samples;
}

}  // namespace testing_support
