#include "platform/terminal/own_terminal.hpp"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "support/pty_child.hpp"

namespace platform {
namespace {

TEST(OwnTerminal, ThePortsThatNameTheProgramsTerminalAreKnown) {
  int master = -1, other = -1;
  ASSERT_EQ(openpty(&master, &other, nullptr, nullptr, nullptr), 0);
  const std::string other_name = ttyname(other);
  testing_support::PtyChild child([&](int report) {
    const std::string own = ttyname(STDIN_FILENO);
    std::string seen;
    for (const std::string& port :
         {own, std::string("/dev/tty"), other_name, std::string("/dev/null"),
          std::string("127.0.0.1:4532"), std::string("/no/such/port")}) {
      seen += is_own_terminal(port) ? '1' : '0';
    }
    return write(report, seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1;
  });
  EXPECT_EQ(child.report(5000), "110000")
      << "its own pseudo-terminal and /dev/tty; not another one, a file, a rigctld or nothing";
  EXPECT_EQ(child.finish(), 0);
  close(master);
  close(other);
}

}  // namespace
}  // namespace platform
