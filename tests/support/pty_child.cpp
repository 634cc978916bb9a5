#include "support/pty_child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "support/fresh_directory.hpp"

namespace testing_support {
namespace {

constexpr int kFinishPollMs = 50;
constexpr auto kFinishPoll = std::chrono::milliseconds(kFinishPollMs);

int exit_status(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

PtyChild::PtyChild(const Body& body) : folder_(fresh_directory("zepran-pty-")) {
  for (const char* dir : {"home", "runtime"}) std::filesystem::create_directory(folder_ / dir);
  std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
  int pipe_ends[2];
  // Close-on-exec: a body that runs another program does not hand it the pipe.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    throw std::runtime_error("forkpty failed");
  }
  if (pid_ == 0) {
    close(pipe_ends[0]);
    setenv("HOME", (folder_ / "home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
    // The settings and the call history in that home too.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    int status = kBodyThrew;
    try {
      status = body(pipe_ends[1]);
    } catch (...) {
    }
    _exit(status);
  }
  close(pipe_ends[1]);
  report_ = pipe_ends[0];
}

PtyChild::~PtyChild() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  close(report_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void PtyChild::type(std::string_view bytes) const {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot type into the pseudo-terminal");
  }
}

void PtyChild::hang_up() {
  close(master_);
  master_ = -1;
}

std::string PtyChild::read_some(int patience_ms) const {
  if (master_ < 0) return "";
  pollfd waiting{master_, POLLIN, 0};
  if (poll(&waiting, 1, patience_ms) <= 0) return "";
  char buffer[4096];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
}

std::string PtyChild::drain(int quiet_ms) const {
  std::string bytes;
  for (std::string more = read_some(quiet_ms); !more.empty(); more = read_some(quiet_ms)) {
    bytes += more;
  }
  return bytes;
}

std::string PtyChild::report(int patience_ms, size_t length) const {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  while (bytes.size() < length && std::chrono::steady_clock::now() < deadline) {
    pollfd both[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
    if (poll(both, master_ >= 0 ? 2 : 1, 100) <= 0) continue;
    char buffer[4096];
    if (master_ >= 0 && (both[1].revents & POLLIN) != 0) {
      [[maybe_unused]] const ssize_t ignored = read(master_, buffer, sizeof buffer);
    }
    if ((both[0].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t got = read(report_, buffer, std::min(sizeof buffer, length - bytes.size()));
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
  }
  return bytes;
}

int PtyChild::finish() {
  if (pid_ <= 0) throw std::logic_error("the child has ended already");
  for (;;) {
    if (const auto status = ended()) return *status;
    // Never leave the child waiting to write what it shows as it ends; a
    // closed terminal answers at once, so wait apart.
    if (read_some(kFinishPollMs).empty()) std::this_thread::sleep_for(kFinishPoll);
  }
}

std::optional<int> PtyChild::ended() {
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = -1;
  return exit_status(status);
}

}  // namespace testing_support
