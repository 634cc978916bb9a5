#pragma once

#include "platform/files/file_system.hpp"

namespace platform {

// The real files, through POSIX calls.
class PosixFileSystem : public FileSystem {
 public:
  OpenResult open_existing(const std::filesystem::path& path) override;
  OpenResult open_for_reading(const std::filesystem::path& path) override;
  int create_new(const std::filesystem::path& path) override;
  OpenResult create_or_truncate(const std::filesystem::path& path) override;
  void close(int fd) override;
  long size_in_bytes(int fd) override;
  std::optional<std::chrono::sys_seconds> modified_at(int fd) override;
  long read_up_to(int fd, long offset, std::span<uint8_t> bytes) override;
  bool write_at(int fd, long offset, std::span<const uint8_t> bytes) override;
  bool truncate(int fd, long size) override;
  bool sync_data(int fd) override;
  bool exists(const std::filesystem::path& path) override;
  bool is_regular_file(const std::filesystem::path& path) override;
  bool is_folder(const std::filesystem::path& path) override;
  EntryKind entry_kind(const std::filesystem::path& path) override;
  std::optional<FileIdentity> identity(const std::filesystem::path& path) override;
  std::vector<std::string> names_in(const std::filesystem::path& directory) override;
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool remove(const std::filesystem::path& path) override;
  bool sync_directory(const std::filesystem::path& directory) override;
  bool make_private_folder(const std::filesystem::path& folder) override;
};

}  // namespace platform
