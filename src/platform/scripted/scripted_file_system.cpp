#include "platform/scripted/scripted_file_system.hpp"

#include <system_error>
#include <utility>

namespace platform {

void ScriptedFileSystem::inject(Fault fault, int k) {
  fault_ = fault;
  fault_at_ = k;
  counted_ = 0;
  fault_happened_ = false;
  trace_.clear();
}

bool ScriptedFileSystem::admit(std::string step, Change change) {
  if (crashed_) return false;
  if (++counted_ == fault_at_) {
    fault_happened_ = true;
    if (fault_ == Fault::crash) {
      crashed_ = true;
      throw SimulatedCrash{};
    }
    return false;
  }
  if (read_only_ && change == Change::files) return false;
  trace_.push_back(std::move(step));
  return true;
}

int ScriptedFileSystem::opened(int fd, const std::filesystem::path& path) {
  if (fd >= 0) names_[fd] = path.filename().string();
  return fd;
}

OpenResult ScriptedFileSystem::opened(OpenResult result, const std::filesystem::path& path) {
  result.fd = opened(result.fd, path);
  return result;
}

OpenResult ScriptedFileSystem::open_existing(const std::filesystem::path& path) {
  if (!admit("open " + path.filename().string())) return {};
  if (is_special(path)) return {-1, OpenFault::not_a_regular_file};
  return opened(real_.open_existing(path), path);
}

OpenResult ScriptedFileSystem::open_for_reading(const std::filesystem::path& path) {
  if (!admit("read " + path.filename().string(), Change::none)) return {};
  if (is_special(path)) return {-1, OpenFault::not_a_regular_file};
  return opened(real_.open_for_reading(path), path);
}

int ScriptedFileSystem::create_new(const std::filesystem::path& path) {
  if (!admit("create " + path.filename().string()) || is_special(path)) return -1;
  return opened(real_.create_new(path), path);
}

OpenResult ScriptedFileSystem::create_or_truncate(const std::filesystem::path& path) {
  if (!admit("create " + path.filename().string())) return {};
  if (is_special(path)) return {-1, OpenFault::not_a_regular_file};
  return opened(real_.create_or_truncate(path), path);
}

// Closing changes nothing on disk, so it is never refused, not even after a crash.
void ScriptedFileSystem::close(int fd) {
  names_.erase(fd);
  real_.close(fd);
}

long ScriptedFileSystem::read_up_to(int fd, long offset, std::span<uint8_t> bytes) {
  return crashed_ ? -1 : real_.read_up_to(fd, offset, bytes);
}

bool ScriptedFileSystem::write_at(int fd, long offset, std::span<const uint8_t> bytes) {
  if (!admit("write " + names_[fd])) return false;
  if (failing_writes_ > 0) {
    --failing_writes_;
    return false;
  }
  return real_.write_at(fd, offset, bytes);
}

bool ScriptedFileSystem::truncate(int fd, long size) {
  return admit("truncate " + names_[fd]) && real_.truncate(fd, size);
}

bool ScriptedFileSystem::sync_data(int fd) {
  return admit("sync " + names_[fd]) && real_.sync_data(fd);
}

bool ScriptedFileSystem::rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  return admit("rename " + from.filename().string() + " " + to.filename().string()) &&
         real_.rename(from, to);
}

bool ScriptedFileSystem::remove(const std::filesystem::path& path) {
  return admit("remove " + path.filename().string()) && real_.remove(path);
}

bool ScriptedFileSystem::sync_directory(const std::filesystem::path& directory) {
  return admit("sync directory") && real_.sync_directory(directory);
}

bool ScriptedFileSystem::make_private_folder(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that is there already is only looked at.
  if (std::filesystem::is_directory(folder, error)) return true;
  return admit("make folder " + folder.filename().string()) && real_.make_private_folder(folder);
}

}  // namespace platform
