#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.hpp"

namespace platform {

// Thrown in place of a file operation: the program stops there, as it would
// when killed, and what reached the files before stays (after a power cut,
// only what was synced).
struct SimulatedCrash {};

// The real files with faults on demand: the k-th operation that opens or
// changes a file (open, create, write, truncate, sync, rename, remove,
// directory sync; reads and queries do not count) fails, or crashes, or the
// power is cut: a crash in which each file loses what was written to it
// since its last sync (its name stays as it is); the next writes fail, as on a full disk; or
// nothing may change, as in a read-only folder; or a name stands for a pipe, a device or a folder.
// Also keeps a trace of the operations done, such as "rename QTHREC.TMP QTHREC.REC".
class ScriptedFileSystem : public FileSystem {
 public:
  enum class Fault : uint8_t { fail, crash, power_cut };

  // Counting and the trace start again from now; k counts from 1, 0 injects
  // nothing. After a crash nothing more is done.
  void inject(Fault fault, int k);
  bool fault_happened() const { return fault_happened_; }
  const std::vector<std::string>& trace() const { return trace_; }
  void fail_next_writes(int count) { failing_writes_ = count; }
  void make_read_only() { read_only_ = true; }
  // The file of that name (in any folder) is shown as a pipe, a device or a
  // folder would be: there, but refused by every open.
  void show_as_special(std::string file_name) { special_.insert(std::move(file_name)); }

  OpenResult open_existing(const std::filesystem::path& path) override;
  OpenResult open_for_reading(const std::filesystem::path& path) override;
  int create_new(const std::filesystem::path& path) override;
  OpenResult create_or_truncate(const std::filesystem::path& path) override;
  void close(int fd) override;
  long size_in_bytes(int fd) override { return real_.size_in_bytes(fd); }
  std::optional<std::chrono::sys_seconds> modified_at(int fd) override {
    return real_.modified_at(fd);
  }
  long read_up_to(int fd, long offset, std::span<uint8_t> bytes) override;
  bool write_at(int fd, long offset, std::span<const uint8_t> bytes) override;
  bool truncate(int fd, long size) override;
  bool sync_data(int fd) override;
  bool exists(const std::filesystem::path& path) override {
    return is_special(path) || real_.exists(path);
  }
  bool is_regular_file(const std::filesystem::path& path) override {
    return !is_special(path) && real_.is_regular_file(path);
  }
  bool is_folder(const std::filesystem::path& path) override { return real_.is_folder(path); }
  EntryKind entry_kind(const std::filesystem::path& path) override {
    return is_special(path) ? EntryKind::other : real_.entry_kind(path);
  }
  std::optional<FileIdentity> identity(const std::filesystem::path& path) override {
    return real_.identity(path);
  }
  std::vector<std::string> names_in(const std::filesystem::path& directory) override {
    return real_.names_in(directory);
  }
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool remove(const std::filesystem::path& path) override;
  bool sync_directory(const std::filesystem::path& directory) override;
  bool make_private_folder(const std::filesystem::path& folder) override;

 private:
  enum class Change : uint8_t { none, files };

  // Counts the operation; false when it is to fail, throws when it crashes.
  bool admit(std::string step, Change change = Change::files);
  // The file's bytes as they were at its last sync, kept before it changes.
  void keep_synced_bytes(const std::filesystem::path& path);
  void cut_power();
  std::filesystem::path path_of(int fd) const;
  std::string name_of(int fd) const;
  int opened(int fd, const std::filesystem::path& path);
  OpenResult opened(OpenResult result, const std::filesystem::path& path);
  bool is_special(const std::filesystem::path& path) const {
    return special_.contains(path.filename().string());
  }

  PosixFileSystem real_;
  std::set<std::string> special_;
  std::map<int, std::filesystem::path> paths_;  // of the open descriptors
  // The files changed since their last sync, with their bytes at that sync.
  std::map<std::filesystem::path, std::string> synced_bytes_;
  std::vector<std::string> trace_;
  Fault fault_ = Fault::fail;
  int fault_at_ = 0;  // 0: no fault
  int counted_ = 0;
  bool fault_happened_ = false;
  bool crashed_ = false;
  int failing_writes_ = 0;
  bool read_only_ = false;
};

}  // namespace platform
