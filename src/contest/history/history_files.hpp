#pragma once

// The files `zepran history import` learns from, read through the file
// seam: a log folder, a log, a text file of any kind the readers know, or
// standard input. What cannot be read is refused in one line and nothing of
// it is read: a name that is no regular file (a pipe, a device, a socket),
// a file larger than an import reads.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "contest/history/history_import.hpp"
#include "platform/files/files.hpp"

namespace contest {

// The most an import reads of one text file or of standard input.
inline constexpr size_t kLargestImportedFile = size_t{64} << 20;

struct ImportRead {
  std::optional<ImportedFile> file;
  std::string problem;  // why nothing was read, when nothing was
};

// The date of a log's first QSO as the log's folder remembers it, if it does.
using LogFirstDate =
    std::function<std::optional<std::chrono::year_month_day>(const platform::Files& folder)>;

// A folder (its QTHREC.REC, in any case of its letters), a log (a name
// ending .REC) or a text file read whole within kLargestImportedFile. A
// text file's entries without a date are dated by the day it last changed;
// a log's first QSO by first_date, else by that day.
ImportRead read_history_file(platform::FileSystem& files, const std::filesystem::path& path,
                             const LogFirstDate& first_date);

// What an operand of the import names: a log folder (one that holds a
// QTHREC.REC) or any other name as it is; a folder without a log as the
// regular files in it, by name (a folder of exchange files and lists);
// nothing for a folder that holds neither.
std::vector<std::filesystem::path> names_to_import(platform::FileSystem& files,
                                                   const std::filesystem::path& operand);

// Text from a stream (standard input), read in pieces up to
// kLargestImportedFile; entries without a date are dated `today`.
ImportRead read_history_stream(std::istream& in, std::chrono::year_month_day today);

}  // namespace contest
