#pragma once

#include <ostream>

#include "command_line/command_line.hpp"
#include "platform/files/files.hpp"

namespace command_line {

// zepran map: the map of the squares worked in the log folder's QTHREC.REC,
// the picture the editor shows, as a PNG file; all bands, or the band of
// --band. Writes the file (or, for --output -, only the file on out) and a
// line saying what it holds; a failure is one line on err and status 1.
int run_map_command(const MapArguments& arguments, const platform::Files& files,
                    platform::FileSystem& file_system, std::ostream& out, std::ostream& err);

}  // namespace command_line
