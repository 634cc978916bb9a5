#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/terminal/terminal_machine.hpp"
#include "support/pty_child.hpp"

namespace bench {

// The real machine in a child on a fresh pseudo-terminal, in a given
// directory. body returns the child's exit status; it may write on `report`.
testing_support::PtyChild machine_child(
    const std::filesystem::path& dir,
    const std::function<int(platform::TerminalMachine& machine, int report)>& body);

// Throws the message when a condition the measurement relies on fails.
void check(bool ok, std::string_view what);

}  // namespace bench
