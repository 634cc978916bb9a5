#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.hpp"

namespace platform {

// Reads a code page 437 text file line by line; CR LF (or a bare LF) ends a
// line. The file is read in blocks, so that a line costs no call to the system.
class TextReader {
 public:
  explicit TextReader(FileSystem& file_system) : file_system_(file_system) {}

  bool open(const std::filesystem::path& path);
  // The next line without its line end, cut to max_chars; nothing at end of file.
  std::optional<std::string> read_line(size_t max_chars);

 private:
  // False at the end of the file or on a failed read.
  bool fill_block();

  FileSystem& file_system_;
  FileHandle file_;
  std::vector<uint8_t> block_;
  size_t next_in_block_ = 0;
  long offset_ = 0;  // of the byte after the block
};

// Writes a code page 437 text file with CR LF line ends. The text goes to
// the file in blocks, so that a line costs no call to the system. It is
// written under a work name (the name and ".NEW") and takes its own name only
// once it is whole on the disk, so a failed write never costs the file it
// replaces (a packet file may be converted into itself).
class TextWriter {
 public:
  explicit TextWriter(FileSystem& file_system) : file_system_(file_system) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() { discard(); }

  // The work file created, or truncated when it exists.
  bool create(const std::filesystem::path& path);
  void write(std::string_view text);
  void write_line(std::string_view text);
  // True when every byte written is on the disk under the file's own name;
  // otherwise the work file is removed and a file of that name stays as it was.
  bool close();
  // Removes the work file.
  void discard();

 private:
  void write_pending();

  FileSystem& file_system_;
  std::filesystem::path path_, work_path_;
  FileHandle file_;
  std::string pending_;
  long offset_ = 0;  // where the pending text goes
  bool failed_ = false;
};

}  // namespace platform
