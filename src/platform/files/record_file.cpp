#include "platform/files/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

bool RecordFile::open_existing(const std::filesystem::path& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  return is_open();
}

bool RecordFile::create(const std::filesystem::path& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return is_open();
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RecordFile::read(long record, std::span<uint8_t> bytes) {
  std::fill(bytes.begin(), bytes.end(), 0);
  if (!is_open()) return false;
  const auto count = ::pread(fd_, bytes.data(), bytes.size(), record * long(bytes.size()));
  return count == static_cast<ssize_t>(bytes.size());
}

bool RecordFile::write(long record, std::span<const uint8_t> bytes) {
  if (!is_open()) return false;
  const auto count = ::pwrite(fd_, bytes.data(), bytes.size(), record * long(bytes.size()));
  return count == static_cast<ssize_t>(bytes.size());
}

long RecordFile::size_in_bytes() const {
  struct stat status {};
  if (!is_open() || ::fstat(fd_, &status) != 0) return 0;
  return static_cast<long>(status.st_size);
}

}  // namespace platform
