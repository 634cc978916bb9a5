#pragma once

#include <array>
#include <csignal>
#include <string_view>

namespace platform {

// Gives the terminal back when a signal ends the program (SIGTERM, SIGHUP, a
// crash): a handler may only make async-signal-safe calls, so the terminal
// modes and the bytes that leave full-screen mode are kept ready beforehand.
// The handler writes those bytes, restores the modes (and the keyboard file's
// status flags, when they were changed) and lets the signal take its default
// action. Only one rescue may exist at a time.
class TerminalRescue {
 public:
  // Saves the modes of the terminal on tty_fd and catches the signals.
  explicit TerminalRescue(int tty_fd);
  ~TerminalRescue() { release(); }
  TerminalRescue(const TerminalRescue&) = delete;
  TerminalRescue& operator=(const TerminalRescue&) = delete;

  // What the handler writes before restoring the modes; longer input is cut.
  void set_leave_bytes(std::string_view bytes);
  // The keyboard file's status flags as found, for the handler to put back,
  // and with them no signal on input, which a later program would not expect.
  void set_keyboard_flags(int keyboard_fd, int flags);
  // Puts the earlier signal actions back; idempotent.
  void release();

 private:
  static constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                          SIGBUS,  SIGFPE, SIGILL, SIGABRT};
  std::array<struct sigaction, kSignals.size()> previous_{};
  bool catching_ = false;
};

}  // namespace platform
