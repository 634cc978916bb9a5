#pragma once

// What an operator's mistake or a hostile neighbour may leave under a name
// the program writes, made in the test's own folder, and a folder's whole
// contents to tell that nothing changed.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/file_bytes.hpp"

namespace testing_support {

enum class Planted { folder, fifo, character_device, link_to_outside, link_to_log };

// Makes it under path: a link leads to `outside`, or to QTHREC.REC beside
// it. False when the system does not let this user make it (a device node
// without root).
inline bool plant(Planted kind, const std::filesystem::path& path,
                  const std::filesystem::path& outside) {
  switch (kind) {
    case Planted::folder:
      return std::filesystem::create_directory(path);
    case Planted::fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case Planted::character_device:
      return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 7)) == 0;  // as /dev/full
    case Planted::link_to_outside:
      std::filesystem::create_symlink(outside, path);
      return true;
    case Planted::link_to_log:
      std::filesystem::create_symlink("QTHREC.REC", path);
      return true;
  }
  return false;
}

// Each entry of a folder and what it holds: a file's bytes, a link's target,
// or the kind of anything else.
using FolderImage = std::map<std::string, std::string>;

inline FolderImage folder_image(const std::filesystem::path& dir) {
  FolderImage image;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const auto name = std::filesystem::relative(entry.path(), dir).string();
    const auto type = entry.symlink_status().type();
    if (type == std::filesystem::file_type::regular) {
      image[name] = "file " + file_bytes(entry.path());
    } else if (type == std::filesystem::file_type::symlink) {
      image[name] = "link " + std::filesystem::read_symlink(entry.path()).string();
    } else {
      image[name] = "kind " + std::to_string(static_cast<int>(type));
    }
  }
  return image;
}

}  // namespace testing_support
