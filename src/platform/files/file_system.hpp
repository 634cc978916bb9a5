#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// What a name stands for, a symbolic link not followed.
enum class EntryKind : uint8_t {
  none,              // nothing of that name
  own_regular_file,  // a regular file of this program's user
  regular_file,      // a regular file of another user
  other,             // a folder, a symbolic link, a device, a pipe or a socket
};

// Which file a name leads to, symbolic links followed: two names with the
// same identity are one file.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Every operation of the program on files, behind one interface so that
// tests can make any of them fail or stop the program. Descriptors are plain
// numbers, -1 for none.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // An existing file, for reading and writing.
  virtual int open_existing(const std::filesystem::path& path) = 0;
  // An existing file, for reading only; a folder does not open.
  virtual int open_for_reading(const std::filesystem::path& path) = 0;
  // A new, empty file for reading and writing; fails when the name exists,
  // also as a symbolic link, so that nothing is ever truncated by accident.
  virtual int create_new(const std::filesystem::path& path) = 0;
  // An empty file for reading and writing, replacing one of that name.
  virtual int create_or_truncate(const std::filesystem::path& path) = 0;
  virtual void close(int fd) = 0;

  // -1 when unknown.
  virtual long size_in_bytes(int fd) = 0;
  // Reads until the bytes are full or the file ends: the count read, -1 on an error.
  virtual long read_up_to(int fd, long offset, std::span<uint8_t> bytes) = 0;
  // True only when every byte was written.
  virtual bool write_at(int fd, long offset, std::span<const uint8_t> bytes) = 0;
  virtual bool truncate(int fd, long size) = 0;
  // The file's data (and its size) on the disk: fdatasync.
  virtual bool sync_data(int fd) = 0;

  // Any kind of entry of that name, a folder too.
  virtual bool exists(const std::filesystem::path& path) = 0;
  virtual bool is_regular_file(const std::filesystem::path& path) = 0;
  virtual EntryKind entry_kind(const std::filesystem::path& path) = 0;
  // Nothing when the name leads to no file.
  virtual std::optional<FileIdentity> identity(const std::filesystem::path& path) = 0;
  // The names of the entries of a folder; none when it cannot be read.
  virtual std::vector<std::string> names_in(const std::filesystem::path& directory) = 0;
  // Replaces `to` atomically when it exists.
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool remove(const std::filesystem::path& path) = 0;
  // Makes the names created, renamed or removed in the directory durable.
  virtual bool sync_directory(const std::filesystem::path& directory) = 0;
  // Makes the folder, and each missing one above it, for this user alone
  // (0700); true when it is a folder then, made now or before.
  virtual bool make_private_folder(const std::filesystem::path& folder) = 0;
};

// Owns one open descriptor of a FileSystem and closes it.
class FileHandle {
 public:
  FileHandle() = default;
  static FileHandle open_existing(FileSystem& files, const std::filesystem::path& path);
  static FileHandle open_for_reading(FileSystem& files, const std::filesystem::path& path);
  static FileHandle create_new(FileSystem& files, const std::filesystem::path& path);
  static FileHandle create_or_truncate(FileSystem& files, const std::filesystem::path& path);
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle() { close(); }

  bool is_open() const { return fd_ >= 0; }
  void close();

  long size_in_bytes() const;
  long read_up_to(long offset, std::span<uint8_t> bytes) const;
  // True only when every byte was read.
  bool read_at(long offset, std::span<uint8_t> bytes) const;
  bool write_at(long offset, std::span<const uint8_t> bytes);
  bool truncate(long size);
  bool sync_data();

 private:
  FileHandle(FileSystem& files, int fd) : files_(&files), fd_(fd) {}

  FileSystem* files_ = nullptr;
  int fd_ = -1;
};

}  // namespace platform
