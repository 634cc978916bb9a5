#pragma once

// zepran history: the call history from the command line, without a screen.

#include <chrono>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "command_line/command_line.hpp"
#include "platform/files/file_system.hpp"

namespace command_line {

// The call history's file: the one of --history, else history.sqlite in the
// zepran folder of $XDG_DATA_HOME (an absolute path), else of
// $HOME/.local/share; nothing without either.
std::optional<std::filesystem::path> history_file(const std::optional<std::string>& option,
                                                  const char* xdg_data_home, const char* home);

// What the history command reads besides the history: the files to import
// (through the file seam), standard input ("-"), and the clock.
struct HistoryInputs {
  platform::FileSystem& file_system;
  std::istream& standard_input;
  std::chrono::sys_seconds now;
};

// import: each file (a log folder, a log, a text file of any kind, "-" for
// standard input) learned in one transaction, one line a file saying what
// it taught, as what kind of file, and which lines it could not read;
// lookup: what is known of the call, the suggested locator marked; stats:
// the counts by source. Status 1, with the reason on err, when the history
// cannot be used, a file cannot be read, or a file teaches nothing while
// lines of it were refused; a line that cannot be read is named, not fatal.
// Whatever comes from a file or the history is printed `printable`.
int run_history_command(const HistoryArguments& arguments, const std::filesystem::path& file,
                        const HistoryInputs& inputs, std::ostream& out, std::ostream& err);

}  // namespace command_line
