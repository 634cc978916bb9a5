#include "platform/files/file_system.hpp"

#include <utility>

namespace platform {

FileHandle FileHandle::open_existing(FileSystem& files, const std::filesystem::path& path) {
  return FileHandle(files, files.open_existing(path));
}

FileHandle FileHandle::open_for_reading(FileSystem& files, const std::filesystem::path& path) {
  return FileHandle(files, files.open_for_reading(path));
}

FileHandle FileHandle::create_new(FileSystem& files, const std::filesystem::path& path) {
  const int fd = files.create_new(path);
  return FileHandle(files, {fd, OpenFault::failed});
}

FileHandle FileHandle::create_or_truncate(FileSystem& files, const std::filesystem::path& path) {
  return FileHandle(files, files.create_or_truncate(path));
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : files_(other.files_), fd_(std::exchange(other.fd_, -1)), fault_(other.fault_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    files_ = other.files_;
    fd_ = std::exchange(other.fd_, -1);
    fault_ = other.fault_;
  }
  return *this;
}

void FileHandle::close() {
  if (is_open()) files_->close(std::exchange(fd_, -1));
}

long FileHandle::size_in_bytes() const {
  return is_open() ? files_->size_in_bytes(fd_) : -1;
}

std::optional<std::chrono::sys_seconds> FileHandle::modified_at() const {
  return is_open() ? files_->modified_at(fd_) : std::nullopt;
}

long FileHandle::read_up_to(long offset, std::span<uint8_t> bytes) const {
  return is_open() ? files_->read_up_to(fd_, offset, bytes) : -1;
}

bool FileHandle::read_at(long offset, std::span<uint8_t> bytes) const {
  return read_up_to(offset, bytes) == static_cast<long>(bytes.size());
}

bool FileHandle::write_at(long offset, std::span<const uint8_t> bytes) {
  return is_open() && files_->write_at(fd_, offset, bytes);
}

bool FileHandle::truncate(long size) {
  return is_open() && files_->truncate(fd_, size);
}

bool FileHandle::sync_data() {
  return is_open() && files_->sync_data(fd_);
}

}  // namespace platform
