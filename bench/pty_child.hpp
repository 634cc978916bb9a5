#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/terminal/terminal_machine.hpp"

namespace bench {

// The real machine in a child whose terminal is a fresh 80 x 25
// pseudo-terminal, in a given directory; the parent types into it, reads
// what it shows and what it reports on a pipe of its own.
class PtyChild {
 public:
  // body returns the child's exit status; it may write on `report`.
  using Body = std::function<int(platform::TerminalMachine& machine, int report)>;

  PtyChild(const std::filesystem::path& dir, const Body& body);
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // The bytes written to the terminal until it has been quiet for quiet_ms.
  size_t drain(int quiet_ms) const;
  void type(std::string_view keys) const;
  // The next byte the child reports within patience_ms, the terminal read
  // meanwhile so that the child never waits to write on it.
  std::optional<char> next_report(int patience_ms) const;
  // Waits for the child to end by itself; its exit status.
  int finish();

 private:
  int master_ = -1;
  int report_ = -1;
  pid_t pid_ = -1;
};

// Throws the message when a condition the measurement relies on fails.
void check(bool ok, std::string_view what);

}  // namespace bench
