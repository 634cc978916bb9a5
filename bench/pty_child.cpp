#include "bench/pty_child.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

constexpr int kQuietAtEndMs = 300;

}  // namespace

PtyChild::PtyChild(const std::filesystem::path& dir, const Body& body) {
  int pipe_ends[2];
  check(pipe(pipe_ends) == 0, "pipe failed");
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  check(pid_ >= 0, "forkpty failed");
  if (pid_ == 0) {
    close(pipe_ends[0]);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    int status = 2;
    try {
      std::filesystem::current_path(dir);
      platform::TerminalMachine machine{dir};
      status = body(machine, pipe_ends[1]);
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
  close(master_);
  close(report_);
}

size_t PtyChild::drain(int quiet_ms) const {
  size_t total = 0;
  pollfd waiting{master_, POLLIN, 0};
  char buffer[4096];
  while (poll(&waiting, 1, quiet_ms) > 0) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  return total;
}

void PtyChild::type(std::string_view keys) const {
  check(write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()),
        "cannot type into the pseudo-terminal");
}

std::optional<char> PtyChild::next_report(int patience_ms) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd both[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
    if (poll(both, 2, 100) <= 0) continue;
    char buffer[4096];
    if ((both[1].revents & POLLIN) != 0) {
      [[maybe_unused]] const ssize_t ignored = read(master_, buffer, sizeof buffer);
    }
    if ((both[0].revents & (POLLIN | POLLHUP)) != 0) {
      char byte = 0;
      return read(report_, &byte, 1) == 1 ? std::optional<char>(byte) : std::nullopt;
    }
  }
  return std::nullopt;
}

int PtyChild::finish() {
  drain(kQuietAtEndMs);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void check(bool ok, std::string_view what) {
  if (!ok) throw std::runtime_error(std::string(what));
}

}  // namespace bench
