#include "platform/terminal/terminal_rescue.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr std::string_view kLeave = "<leave full screen>";

// A pseudo-terminal whose slave side stands in for the program's terminal.
class Pty {
 public:
  Pty() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty");
    }
  }
  ~Pty() {
    close(master_);
    close(slave_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int slave() const { return slave_; }
  termios modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }
  std::string written() const {
    std::string bytes;
    pollfd waiting{master_, POLLIN, 0};
    char buffer[256];
    while (poll(&waiting, 1, 100) > 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A real fault, which the sanitizers do not catch first.
void crash_on_a_protected_page() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(TerminalRescue, ASignalLeavesTheTerminalAsFoundAndStillEndsTheProgram) {
  const struct {
    int signal_number;
    void (*end)();
  } cases[] = {
      {SIGTERM, [] { raise(SIGTERM); }},
      {SIGHUP, [] { raise(SIGHUP); }},
      {SIGSEGV, crash_on_a_protected_page},
      {SIGABRT, [] { std::abort(); }},
  };
  for (const auto& c : cases) {
    Pty pty;
    const termios found = pty.modes();
    const int found_flags = fcntl(pty.slave(), F_GETFL);
    const pid_t child = fork();
    if (child == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      TerminalRescue rescue(pty.slave());
      rescue.set_leave_bytes(kLeave);
      termios raw = found;
      cfmakeraw(&raw);
      tcsetattr(pty.slave(), TCSANOW, &raw);
      // As the keyboard signals its input.
      rescue.set_keyboard_flags(pty.slave(), found_flags);
      fcntl(pty.slave(), F_SETSIG, SIGRTMIN);
      fcntl(pty.slave(), F_SETFL, found_flags | O_ASYNC);
      c.end();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.signal_number;
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    EXPECT_EQ(pty.written(), kLeave) << c.signal_number;
    EXPECT_TRUE(same_modes(pty.modes(), found)) << c.signal_number;
    EXPECT_EQ(fcntl(pty.slave(), F_GETFL), found_flags) << c.signal_number;
    EXPECT_EQ(fcntl(pty.slave(), F_GETSIG), 0) << c.signal_number;
  }
}

volatile sig_atomic_t earlier_handler_ran = 0;

TEST(TerminalRescue, ReleaseGivesTheSignalsBackToTheirEarlierHandlers) {
  Pty pty;
  struct sigaction earlier {};
  earlier.sa_handler = [](int) { earlier_handler_ran = 1; };
  sigemptyset(&earlier.sa_mask);
  struct sigaction saved {};
  sigaction(SIGTERM, &earlier, &saved);
  {
    TerminalRescue rescue(pty.slave());
    EXPECT_THROW(TerminalRescue second(pty.slave()), std::logic_error);
    rescue.release();
    rescue.release();
    raise(SIGTERM);
  }
  EXPECT_EQ(earlier_handler_ran, 1);
  EXPECT_EQ(pty.written(), "");
  sigaction(SIGTERM, &saved, nullptr);
}

TEST(TerminalRescue, ASignalIgnoredAtStartStaysIgnored) {
  Pty pty;
  const auto earlier = signal(SIGHUP, SIG_IGN);
  {
    TerminalRescue rescue(pty.slave());
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  signal(SIGHUP, earlier);
}

}  // namespace
}  // namespace platform
