#include "platform/files/posix_file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

// Opens without waiting (a pipe with no writer, a device that is slow to
// answer) and keeps the descriptor only for a regular file, then in the
// usual blocking mode.
OpenResult open_regular(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A folder opened for writing, or a socket.
    const bool special = errno == EISDIR || errno == ENXIO;
    return {-1, special ? OpenFault::not_a_regular_file : OpenFault::failed};
  }
  struct stat status {};
  const bool known = ::fstat(fd, &status) == 0;
  if (!known || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {-1, known ? OpenFault::not_a_regular_file : OpenFault::failed};
  }
  const int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0 || ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return {-1, OpenFault::failed};
  }
  return {fd, OpenFault::none};
}

}  // namespace

OpenResult PosixFileSystem::open_existing(const std::filesystem::path& path) {
  return open_regular(path, O_RDWR);
}

OpenResult PosixFileSystem::open_for_reading(const std::filesystem::path& path) {
  return open_regular(path, O_RDONLY);
}

int PosixFileSystem::create_new(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Emptied only once it is known to be a regular file: O_TRUNC would reach a
// device before the check could refuse it.
OpenResult PosixFileSystem::create_or_truncate(const std::filesystem::path& path) {
  OpenResult opened = open_regular(path, O_RDWR | O_CREAT);
  if (opened.fd >= 0 && ::ftruncate(opened.fd, 0) != 0) {
    ::close(opened.fd);
    return {-1, OpenFault::failed};
  }
  return opened;
}

void PosixFileSystem::close(int fd) {
  ::close(fd);
}

long PosixFileSystem::size_in_bytes(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return -1;
  return static_cast<long>(status.st_size);
}

std::optional<std::chrono::sys_seconds> PosixFileSystem::modified_at(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return std::chrono::sys_seconds(std::chrono::seconds(status.st_mtim.tv_sec));
}

// pread and pwrite may move fewer bytes than asked (a signal, a full disk):
// go on until all are done or the call reports nothing more.
long PosixFileSystem::read_up_to(int fd, long offset, std::span<uint8_t> bytes) {
  long done = 0;
  while (!bytes.empty()) {
    const ssize_t count = ::pread(fd, bytes.data(), bytes.size(), offset + done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    bytes = bytes.subspan(static_cast<size_t>(count));
    done += count;
  }
  return done;
}

bool PosixFileSystem::write_at(int fd, long offset, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(count));
    offset += count;
  }
  return true;
}

bool PosixFileSystem::truncate(int fd, long size) {
  return ::ftruncate(fd, size) == 0;
}

bool PosixFileSystem::sync_data(int fd) {
  return ::fdatasync(fd) == 0;
}

bool PosixFileSystem::exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool PosixFileSystem::is_regular_file(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool PosixFileSystem::is_folder(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

EntryKind PosixFileSystem::entry_kind(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return EntryKind::none;
  if (!S_ISREG(status.st_mode)) return EntryKind::other;
  return status.st_uid == ::geteuid() ? EntryKind::own_regular_file : EntryKind::regular_file;
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

std::vector<std::string> PosixFileSystem::names_in(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

bool PosixFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0;
}

bool PosixFileSystem::sync_directory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool PosixFileSystem::make_private_folder(const std::filesystem::path& folder) {
  const std::filesystem::path name = folder.has_filename() ? folder : folder.parent_path();
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  const std::filesystem::path parent = name.parent_path();
  if (!parent.empty() && parent != name && !make_private_folder(parent)) return false;
  if (::mkdir(name.c_str(), 0700) == 0) return true;
  // Made by another program meanwhile.
  return errno == EEXIST && ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
