#pragma once

// zepran history: the call history from the command line, without a screen.

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "command_line/command_line.hpp"

namespace command_line {

// The call history's file: the one of --history, else history.sqlite in the
// zepran folder of $XDG_DATA_HOME (an absolute path), else of
// $HOME/.local/share; nothing without either.
std::optional<std::filesystem::path> history_file(const std::optional<std::string>& option,
                                                  const char* xdg_data_home, const char* home);

// import: each file learned in one transaction, one line a file saying what
// it taught and which lines it could not read; lookup: what is known of the
// call, the suggested locator marked; stats: the counts by source. Status 1,
// with the reason on err, when the history cannot be used or a file cannot be
// read; a line that cannot be read is named, not fatal.
int run_history_command(const HistoryArguments& arguments, const std::filesystem::path& file,
                        std::chrono::sys_seconds now, std::ostream& out, std::ostream& err);

}  // namespace command_line
