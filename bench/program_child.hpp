#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_child.hpp"

namespace bench {

// The environment of the real program in a benchmark: a 256-colour
// terminal in UTF-8, and a home of its own.
std::vector<std::string> program_environment(const std::filesystem::path& home);

// The real program, the binary `program`, in a child on a fresh 80 x 25
// pseudo-terminal, in the folder `work`, with exactly `environment`.
testing_support::PtyChild program_child(const std::string& program,
                                        const std::filesystem::path& work,
                                        const std::vector<std::string>& environment);

// What the program in a child shows, read as it comes.
class ProgramOutput {
 public:
  explicit ProgramOutput(const testing_support::PtyChild& child) : child_(child) {}

  // Reads until the program has shown `text` since the last call; throws
  // after a long wait. Words come whole; blanks may come as cursor moves.
  void wait_for(std::string_view text);
  // Reads until nothing has come for quiet_ms.
  void wait_quiet(int quiet_ms) { shown_ += child_.drain(quiet_ms); }

 private:
  const testing_support::PtyChild& child_;
  std::string shown_;
};

}  // namespace bench
