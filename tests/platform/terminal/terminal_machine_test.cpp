#include "platform/terminal/terminal_machine.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/pty_child.hpp"

namespace platform {
namespace {

constexpr std::string_view kBefore = "<before the screen>";
constexpr std::string_view kUnder = "<under the screen>";
constexpr std::string_view kAfter = "<after the screen>";
constexpr int kPatienceMs = 20000;

void say(std::string_view text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

TEST(TerminalMachine, NothingWrittenOnStderrWhileItLivesReachesTheTerminal) {
  testing_support::PtyChild child([](int /*report*/) {
    // A terminal without colours is not asked what it can show, so no
    // answer has to be waited for.
    setenv("TERM", "vt100", 1);
    say(kBefore);
    try {
      TerminalMachine machine{std::filesystem::temp_directory_path()};
      machine.terminal.present();
      say(kUnder);
    } catch (const std::exception&) {
      return 1;
    }
    say(kAfter);
    return 0;
  });
  // Everything written on the pseudo-terminal until the child has closed it.
  const std::string written = child.drain(kPatienceMs);
  ASSERT_EQ(child.finish(), 0) << "the machine did not start";
  EXPECT_EQ(written.find(kUnder), std::string::npos) << written;
  const size_t before = written.find(kBefore);
  const size_t after = written.find(kAfter);
  EXPECT_NE(before, std::string::npos) << written;
  EXPECT_NE(after, std::string::npos) << written;
  EXPECT_LT(before, after) << written;
}

}  // namespace
}  // namespace platform
