#pragma once

#include <chrono>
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

// Why a file did not open.
enum class OpenFault : uint8_t {
  none,
  failed,              // missing, not allowed, or another error of the system
  not_a_regular_file,  // a folder, a pipe, a device or a socket: neither read nor written
};

// A descriptor, or -1 and why there is none.
struct OpenResult {
  int fd = -1;
  OpenFault fault = OpenFault::failed;
};

// Every operation of the program on files, behind one interface so that
// tests can make any of them fail or stop the program. Descriptors are plain
// numbers, -1 for none.
//
// What the program opens by name it opens without waiting and only when it
// is a regular file, its link followed: a pipe, a device or a folder under a
// file's name is refused at once, so that no open or read can hang the
// program and nothing is written into such a thing.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // An existing regular file, for reading and writing.
  virtual OpenResult open_existing(const std::filesystem::path& path) = 0;
  // An existing regular file, for reading only.
  virtual OpenResult open_for_reading(const std::filesystem::path& path) = 0;
  // A new, empty file for reading and writing; fails when the name exists,
  // also as a symbolic link, so that nothing is ever truncated by accident.
  virtual int create_new(const std::filesystem::path& path) = 0;
  // An empty regular file for reading and writing, emptying one of that name.
  virtual OpenResult create_or_truncate(const std::filesystem::path& path) = 0;
  virtual void close(int fd) = 0;

  // -1 when unknown.
  virtual long size_in_bytes(int fd) = 0;
  // When the file's data last changed; nothing when unknown.
  virtual std::optional<std::chrono::sys_seconds> modified_at(int fd) = 0;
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
  // A folder, a symbolic link to one too.
  virtual bool is_folder(const std::filesystem::path& path) = 0;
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
  // Why the file did not open; none once it is open.
  OpenFault fault() const { return fault_; }
  void close();

  long size_in_bytes() const;
  std::optional<std::chrono::sys_seconds> modified_at() const;
  long read_up_to(long offset, std::span<uint8_t> bytes) const;
  // True only when every byte was read.
  bool read_at(long offset, std::span<uint8_t> bytes) const;
  bool write_at(long offset, std::span<const uint8_t> bytes);
  bool truncate(long size);
  bool sync_data();

 private:
  FileHandle(FileSystem& files, OpenResult opened)
      : files_(&files), fd_(opened.fd), fault_(fd_ >= 0 ? OpenFault::none : opened.fault) {}

  FileSystem* files_ = nullptr;
  int fd_ = -1;
  OpenFault fault_ = OpenFault::failed;
};

}  // namespace platform
