#pragma once

#include <string_view>

namespace platform {

// Whether a rig port names the terminal the program runs on (its standard
// input, output or error, or /dev/tty): a rig opened there would take the
// operator's keys.
bool is_own_terminal(std::string_view port);

}  // namespace platform
