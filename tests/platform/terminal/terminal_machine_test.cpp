#include "platform/terminal/terminal_machine.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr std::string_view kBefore = "<before the screen>";
constexpr std::string_view kUnder = "<under the screen>";
constexpr std::string_view kAfter = "<after the screen>";
constexpr int kPatienceMs = 20000;

void say(std::string_view text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

// Everything written on the pseudo-terminal until the child has closed it.
std::string read_all(int master) {
  std::string bytes;
  pollfd waiting{master, POLLIN, 0};
  char buffer[4096];
  while (poll(&waiting, 1, kPatienceMs) > 0) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

TEST(TerminalMachine, NothingWrittenOnStderrWhileItLivesReachesTheTerminal) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0) << "forkpty failed";
  if (child == 0) {
    // A terminal without colours is not asked what it can show, so no
    // answer has to be waited for.
    setenv("TERM", "vt100", 1);
    say(kBefore);
    try {
      TerminalMachine machine{std::filesystem::temp_directory_path()};
      machine.terminal.present();
      say(kUnder);
    } catch (const std::exception&) {
      _exit(1);
    }
    say(kAfter);
    _exit(0);
  }
  const std::string written = read_all(master);
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the machine did not start";
  EXPECT_EQ(written.find(kUnder), std::string::npos) << written;
  const size_t before = written.find(kBefore);
  const size_t after = written.find(kAfter);
  EXPECT_NE(before, std::string::npos) << written;
  EXPECT_NE(after, std::string::npos) << written;
  EXPECT_LT(before, after) << written;
}

}  // namespace
}  // namespace platform
