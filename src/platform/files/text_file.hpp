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
// line. The file is read in blocks, so that a line costs no call to the
// system, and no further than the size its format can hold: a huge or
// sparse file costs no more than one of that size.
class TextReader {
 public:
  explicit TextReader(FileSystem& file_system) : file_system_(file_system) {}

  // A regular file only (see FileSystem); what lies beyond max_bytes is not read.
  bool open(const std::filesystem::path& path, long max_bytes);
  // Why the file did not open.
  OpenFault fault() const { return file_.fault(); }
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
  long max_bytes_ = 0;
};

// Why a TextWriter did not write its file.
enum class WriteFault : uint8_t {
  none,
  not_a_regular_file,    // the name is a folder, a link, a device or a pipe: never replaced
  work_file_in_the_way,  // the work name is taken by what is not a regular file of ours
  not_created,           // the work file could not be made
  not_written,           // a write failed (a full disk, a file-size limit)
  not_synced,            // the text could not be made durable
  not_renamed,           // the work file could not take the file's name
  folder_not_synced,     // the file has its name, but the folder's flush failed
};

// Writes a code page 437 text file with CR LF line ends: the one writer of
// every file the program writes for the operator. The text goes to the file
// in blocks, so that a line costs no call to the system. It is written under
// a work name (the name and ".NEW"), created new and never through a link,
// and takes its own name only once it is whole on the disk, its folder then
// flushed; so a failed write never costs the file it replaces (a packet file
// may be converted into itself), and a name that is no regular file is never
// replaced.
class TextWriter {
 public:
  explicit TextWriter(FileSystem& file_system) : file_system_(file_system) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() { discard(); }

  // The work file created; a stale one is removed first when it is a regular
  // file of ours, and anything else there refuses the write.
  bool create(const std::filesystem::path& path);
  void write(std::string_view text);
  void write_line(std::string_view text);
  // True when every byte written is on the disk under the file's own name;
  // otherwise the work file is removed and a file of that name stays as it
  // was, unless only the folder's flush failed.
  bool close();
  // Removes the work file.
  void discard();
  // The step that failed; none while every step has worked.
  WriteFault fault() const { return fault_; }

 private:
  bool fail(WriteFault fault);
  void write_pending();
  void write_bytes(std::string_view text);  // at the offset, which moves past them

  FileSystem& file_system_;
  std::filesystem::path path_, work_path_;
  FileHandle file_;
  std::string pending_;
  long offset_ = 0;  // where the pending text goes
  WriteFault fault_ = WriteFault::none;
};

}  // namespace platform
