#include "platform/terminal/input_signal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/pty_child.hpp"

namespace platform {
namespace {

volatile sig_atomic_t resizes_seen = 0;

void count_resize(int /*number*/) {
  resizes_seen = resizes_seen + 1;
}

// In a child whose terminal is a pseudo-terminal: the window is resized
// while the input signal is in place, and again after it is gone.
TEST(InputSignal, AResizeReachesTheEarlierHandlerAndTheTerminalsFlagsComeBack) {
  testing_support::PtyChild child([](int report) {
    struct sigaction counting {};
    counting.sa_handler = count_resize;
    sigemptyset(&counting.sa_mask);
    sigaction(SIGWINCH, &counting, nullptr);
    const int flags_before = fcntl(STDIN_FILENO, F_GETFL);
    const auto resize = [](unsigned short rows) {
      const winsize size{rows, 80, 0, 0};
      ioctl(STDIN_FILENO, TIOCSWINSZ, &size);
    };
    std::string seen;
    {
      InputSignal signal(STDIN_FILENO);
      seen += signal.flags_before() == flags_before ? 'f' : '-';
      signal.lower();
      resize(30);
      seen += signal.raised() ? 'r' : '-';
      seen += resizes_seen == 1 ? 'c' : '-';
    }
    seen += fcntl(STDIN_FILENO, F_GETFL) == flags_before ? 'F' : '-';
    struct sigaction now {};
    sigaction(SIGWINCH, nullptr, &now);
    seen += now.sa_handler == count_resize ? 'H' : '-';
    resize(25);
    seen += resizes_seen == 2 ? 'C' : '-';
    return write(report, seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1;
  });
  // The flags taken; the resize raised the flag and reached the earlier
  // handler; the flags and the handler given back; the next resize its alone.
  EXPECT_EQ(child.report(5000), "frcFHC");
  EXPECT_EQ(child.finish(), 0);
}

}  // namespace
}  // namespace platform
