#pragma once

// The station's settings (ZEPRAN.RIG, ZEPRAN.ROT, ZEPRAN.UDP, ZEPRAN.SUG and
// the like), each a small text file of lines under its fixed name, kept in
// two places: the log folder and the user's folder of settings. The log
// folder's own file wins over the user's; a setting remembered is written in
// both and one forgotten is removed from both, so that a new log folder
// starts with the station's settings and an old one keeps its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.hpp"

namespace platform {

// The setting's lines: the log folder's file when that name is there, else
// the user's; none when neither is. A file that cannot be read has no lines.
std::optional<std::vector<std::string>> read_setting(const Files& files, std::string_view name);

// Writes the lines (CR LF ended, each file through a work file) in the log
// folder and in the user's folder, made for this user alone when missing;
// false when either could not be written.
bool write_setting(const Files& files, std::string_view name, std::span<const std::string> lines);

// Removes the setting's file from both places.
void forget_setting(const Files& files, std::string_view name);

struct Remembered {
  std::optional<std::vector<std::string>> lines;  // the file's, or the ones given; none without
  bool not_written = false;                       // the lines given could not be written
};

// A choice of the command line: the lines given are written, forget removes
// the setting, else it is read.
Remembered remember(const Files& files, std::string_view name,
                    const std::optional<std::vector<std::string>>& given, bool forget);

// A text that would spoil a line of such a file.
bool has_control_character(std::string_view text);

}  // namespace platform
