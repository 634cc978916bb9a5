#pragma once

#include <string>

namespace platform {

// Thrown to end the program from any depth; the entry point restores the
// terminal, shows the farewell text (if any) and exits with the code.
struct ProgramEnd {
  int exit_code = 0;
  std::string farewell;
};

}  // namespace platform
