#pragma once

// A choice of the command line remembered in a small text file of the log
// folder for the next start.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.hpp"

namespace shell {

struct Remembered {
  std::optional<std::vector<std::string>> lines;  // the file's, or the ones given; none without
  bool not_written = false;                       // the lines given could not be written
};

// Lines given are written as the file (CR LF ended, under a work name first);
// forget removes the file; else the file's lines are read, when it is there.
Remembered remember(platform::FileSystem& file_system, const std::filesystem::path& file,
                    const std::optional<std::vector<std::string>>& given, bool forget);

// A text that would spoil a line of such a file.
bool has_control_character(std::string_view text);

}  // namespace shell
