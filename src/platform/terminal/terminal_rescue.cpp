#include "platform/terminal/terminal_rescue.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

// Read by the signal handler, so it cannot belong to an object.
struct RescueState {
  int fd = -1;
  termios modes{};
  std::array<char, 512> leave_bytes{};
  volatile sig_atomic_t leave_length = 0;
  volatile sig_atomic_t keyboard_fd = -1;
  int keyboard_flags = 0;
  bool in_use = false;
};
RescueState state;

void rescue_terminal(int signal_number) {
  if (state.leave_length > 0) {
    [[maybe_unused]] const ssize_t written =
        write(state.fd, state.leave_bytes.data(), static_cast<size_t>(state.leave_length));
  }
  tcsetattr(state.fd, TCSANOW, &state.modes);
  if (state.keyboard_fd >= 0) {
    fcntl(state.keyboard_fd, F_SETFL, state.keyboard_flags);
    fcntl(state.keyboard_fd, F_SETSIG, 0);
  }
  // The action is back to the default (SA_RESETHAND), so the signal ends the
  // program as it would have, at the latest when the handler returns.
  raise(signal_number);
}

}  // namespace

TerminalRescue::TerminalRescue(int tty_fd) {
  if (state.in_use) throw std::logic_error("a terminal rescue is already in place");
  if (tcgetattr(tty_fd, &state.modes) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot read the terminal modes");
  }
  state.fd = tty_fd;
  state.leave_length = 0;
  state.keyboard_fd = -1;
  state.in_use = true;
  struct sigaction action {};
  action.sa_handler = rescue_terminal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
  catching_ = true;
}

void TerminalRescue::set_leave_bytes(std::string_view bytes) {
  state.leave_length = 0;
  const size_t length = std::min(bytes.size(), state.leave_bytes.size());
  std::copy_n(bytes.begin(), length, state.leave_bytes.begin());
  state.leave_length = static_cast<sig_atomic_t>(length);
}

void TerminalRescue::set_keyboard_flags(int keyboard_fd, int flags) {
  state.keyboard_fd = -1;
  state.keyboard_flags = flags;
  state.keyboard_fd = keyboard_fd;
}

void TerminalRescue::release() {
  if (!catching_) return;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  state.leave_length = 0;
  state.keyboard_fd = -1;
  state.in_use = false;
  catching_ = false;
}

}  // namespace platform
