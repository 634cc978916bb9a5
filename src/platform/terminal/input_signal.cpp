#include "platform/terminal/input_signal.hpp"

#include <unistd.h>

#include <stdexcept>

namespace platform {
namespace {

// Read by the signal handler, so it cannot belong to an object.
volatile sig_atomic_t input_flag = 1;
struct sigaction previous_winch {};
bool in_use = false;

// The terminal signals output drained as well as input arrived; a queued
// signal tells them apart, and SIGIO comes in its place when the queue is
// full.
int input_signal() {
  return SIGRTMIN;
}

void note_input(int number, siginfo_t* info, void* context) {
  if (number == input_signal() && info->si_code == POLL_OUT) return;
  input_flag = 1;
  if (number != SIGWINCH) return;
  if ((previous_winch.sa_flags & SA_SIGINFO) != 0) {
    previous_winch.sa_sigaction(number, info, context);
  } else if (previous_winch.sa_handler != SIG_DFL && previous_winch.sa_handler != SIG_IGN) {
    previous_winch.sa_handler(number);
  }
}

sigset_t input_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, input_signal());
  sigaddset(&set, SIGIO);
  return set;
}

}  // namespace

InputSignal::InputSignal(int tty_fd) : fd_(tty_fd) {
  if (in_use) throw std::logic_error("an input signal is already in place");
  in_use = true;
  input_flag = 1;
  struct sigaction action {};
  action.sa_sigaction = note_input;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(input_signal(), &action, &previous_[0]);
  sigaction(SIGIO, &action, &previous_[1]);
  // A resize must still cut a blocking read short when ncurses wants it to.
  sigaction(SIGWINCH, nullptr, &previous_winch);
  action.sa_flags = SA_SIGINFO | (previous_winch.sa_flags & SA_RESTART);
  sigaction(SIGWINCH, &action, nullptr);
  const int flags = fcntl(fd_, F_GETFL);
  const f_owner_ex owner{F_OWNER_TID, gettid()};
  if (flags < 0 || fcntl(fd_, F_GETOWN_EX, &owner_) != 0 || fcntl(fd_, F_SETOWN_EX, &owner) != 0 ||
      fcntl(fd_, F_SETSIG, input_signal()) != 0) {
    return;
  }
  if (fcntl(fd_, F_SETFL, flags | O_ASYNC) == 0) flags_ = flags;
}

InputSignal::~InputSignal() {
  if (flags_ >= 0) {
    fcntl(fd_, F_SETFL, flags_);
    fcntl(fd_, F_SETSIG, 0);
    fcntl(fd_, F_SETOWN_EX, &owner_);
  }
  sigaction(SIGWINCH, &previous_winch, nullptr);
  sigaction(SIGIO, &previous_[1], nullptr);
  sigaction(input_signal(), &previous_[0], nullptr);
  in_use = false;
}

std::optional<int> InputSignal::flags_before() const {
  return flags_ < 0 ? std::nullopt : std::optional<int>(flags_);
}

bool InputSignal::raised() const {
  return flags_ < 0 || input_flag != 0;
}

void InputSignal::lower() {
  input_flag = 0;
}

void InputSignal::raise() {
  input_flag = 1;
}

InputSignal::Held::Held() {
  const sigset_t held = input_signals();
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

InputSignal::Held::~Held() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform
