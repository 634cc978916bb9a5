#include "platform/scripted/scripted_file_system.hpp"

#include <fstream>
#include <iterator>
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
    if (fault_ != Fault::fail) {
      crashed_ = true;
      if (fault_ == Fault::power_cut) cut_power();
      throw SimulatedCrash{};
    }
    return false;
  }
  if (read_only_ && change == Change::files) return false;
  trace_.push_back(std::move(step));
  return true;
}

void ScriptedFileSystem::keep_synced_bytes(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  // A folder or a pipe is no file whose bytes a power cut takes back.
  if (path.empty() || synced_bytes_.contains(path) ||
      (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
    return;
  }
  std::ifstream file(path, std::ios::binary);
  synced_bytes_[path] = std::string(std::istreambuf_iterator<char>(file), {});
}

void ScriptedFileSystem::cut_power() {
  for (const auto& [path, bytes] : synced_bytes_) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  synced_bytes_.clear();
}

std::filesystem::path ScriptedFileSystem::path_of(int fd) const {
  const auto found = paths_.find(fd);
  return found == paths_.end() ? std::filesystem::path() : found->second;
}

std::string ScriptedFileSystem::name_of(int fd) const {
  return path_of(fd).filename().string();
}

int ScriptedFileSystem::opened(int fd, const std::filesystem::path& path) {
  if (fd >= 0) paths_[fd] = path;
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
  keep_synced_bytes(path);
  return opened(real_.create_new(path), path);
}

OpenResult ScriptedFileSystem::create_or_truncate(const std::filesystem::path& path) {
  if (!admit("create " + path.filename().string())) return {};
  if (is_special(path)) return {-1, OpenFault::not_a_regular_file};
  keep_synced_bytes(path);
  return opened(real_.create_or_truncate(path), path);
}

// Closing changes nothing on disk, so it is never refused, not even after a crash.
void ScriptedFileSystem::close(int fd) {
  paths_.erase(fd);
  real_.close(fd);
}

long ScriptedFileSystem::read_up_to(int fd, long offset, std::span<uint8_t> bytes) {
  return crashed_ ? -1 : real_.read_up_to(fd, offset, bytes);
}

bool ScriptedFileSystem::write_at(int fd, long offset, std::span<const uint8_t> bytes) {
  if (!admit("write " + name_of(fd))) return false;
  if (failing_writes_ > 0) {
    --failing_writes_;
    return false;
  }
  keep_synced_bytes(path_of(fd));
  return real_.write_at(fd, offset, bytes);
}

bool ScriptedFileSystem::truncate(int fd, long size) {
  if (!admit("truncate " + name_of(fd))) return false;
  keep_synced_bytes(path_of(fd));
  return real_.truncate(fd, size);
}

bool ScriptedFileSystem::sync_data(int fd) {
  if (!admit("sync " + name_of(fd)) || !real_.sync_data(fd)) return false;
  synced_bytes_.erase(path_of(fd));
  return true;
}

bool ScriptedFileSystem::rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (!admit("rename " + from.filename().string() + " " + to.filename().string()) ||
      !real_.rename(from, to)) {
    return false;
  }
  // `to` names the file that was `from`, with what it has not synced.
  synced_bytes_.erase(to);
  if (const auto moved = synced_bytes_.extract(from)) synced_bytes_[to] = moved.mapped();
  for (auto& [fd, path] : paths_) {
    if (path == from) path = to;
  }
  return true;
}

bool ScriptedFileSystem::remove(const std::filesystem::path& path) {
  if (!admit("remove " + path.filename().string()) || !real_.remove(path)) return false;
  synced_bytes_.erase(path);
  return true;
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
