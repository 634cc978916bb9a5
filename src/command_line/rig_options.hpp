#pragma once

// The rig of the command line (--rig MODEL --rig-port PORT [--rig-speed
// BAUD], or --rig none), remembered for the next start in ZEPRAN.RIG in the
// log folder.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "platform/files/file_system.hpp"
#include "platform/rig.hpp"
#include "station/program_files.hpp"

namespace shell {

using station::kRigFileName;

struct RigOptions {
  std::optional<platform::RigChoice> rig;  // given on the command line
  bool no_rig = false;                     // --rig none: forget the remembered rig
  std::string error;                       // what is wrong with the options; empty when fine
};

// The rig options as the command line gave them, checked.
RigOptions rig_options(const RigArguments& arguments);

// The file's lines: "model N", "port TEXT", "speed N".
std::vector<std::string> rig_file_lines(const platform::RigChoice& choice);
// Nothing when the lines are not such a file.
std::optional<platform::RigChoice> parse_rig_file(std::span<const std::string> lines);

// The rig to use: the one given, which is then remembered; none after
// --rig none, which forgets it; else the one remembered, if any. A problem with
// the file is said in warning, and there is then no rig.
std::optional<platform::RigChoice> choose_rig(platform::FileSystem& file_system,
                                              const std::filesystem::path& log_folder,
                                              const RigOptions& options, std::string& warning);

}  // namespace shell
