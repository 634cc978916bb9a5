#pragma once

#include <chrono>
#include <ostream>

#include "command_line/command_line.hpp"
#include "platform/files/files.hpp"

namespace command_line {

// zepran export: the log folder's QTHREC.REC as an exchange file, with the
// remembered answers overridden by the options, without a screen. Writes the
// file (or, for --output -, only the file on out, which must be open) and the
// result line; a failure is one line on err and status 1, success status 0.
int run_export_command(const ExportArguments& arguments, const platform::Files& files,
                       platform::FileSystem& file_system, std::chrono::sys_seconds now,
                       std::ostream& out, std::ostream& err, bool standard_output_open = true);

}  // namespace command_line
