#pragma once

// Where the program's files are, found by their fixed names.
//
// The contract:
// - Every data file lives in one base directory (the log folder) under its
//   fixed name; files that ship with the program (the help texts, ZEPRAN.DCL)
//   may also come from the data directories, searched after the base; the
//   station's settings may come from the user's own folder.
// - Every look-up goes through the FileSystem seam, so that tests reach each
//   of its faults; nothing here opens, reads or writes a file.
// - A name the operator types is found in the base directory in any case of
//   its letters; only regular files are found; a path is taken as it is.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/file_system.hpp"

namespace platform {

class Files {
 public:
  Files(FileSystem& file_system, std::filesystem::path base,
        std::vector<std::filesystem::path> data_dirs = {},
        std::optional<std::filesystem::path> user_dir = std::nullopt);

  FileSystem& file_system() const { return file_system_; }
  std::filesystem::path path_of(std::string_view name) const { return base_ / name; }
  // The user's folder of settings ($XDG_CONFIG_HOME/zepran); none when unknown.
  const std::optional<std::filesystem::path>& user_dir() const { return user_dir_; }
  bool exists(std::string_view name) const;
  // The base directory first, then the data directories in order.
  std::optional<std::filesystem::path> find_data_file(std::string_view name) const;
  // A file the operator names: a name in the base directory is found in any
  // case of its letters, as the program's file names always were (VJUN93.pri
  // finds VJUN93.PRI); a path is taken as it is. Regular files only.
  std::optional<std::filesystem::path> find_named_file(std::string_view name) const;
  // Whether the path leads to one of the named files of the base directory
  // or of the data directories, compared by the file's identity, or names
  // one that is not there yet in the base directory, in any case of its letters.
  bool leads_to_one_of(const std::filesystem::path& path,
                       std::span<const std::string_view> names) const;

 private:
  FileSystem& file_system_;
  std::filesystem::path base_;
  std::vector<std::filesystem::path> data_dirs_;
  std::optional<std::filesystem::path> user_dir_;
};

}  // namespace platform
