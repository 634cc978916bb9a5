#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.hpp"

namespace platform {

// Thrown in place of a file operation: the program stops there, as it would
// when killed, and what reached the files before stays.
struct SimulatedCrash {};

// The real files with one injected fault: the k-th operation that opens or
// changes a file (open, create, write, truncate, sync, rename, remove,
// directory sync; reads and queries do not count) fails, or crashes. Also
// keeps a trace of the operations done, such as "rename QTHREC.TMP QTHREC.REC".
class ScriptedFileSystem : public FileSystem {
 public:
  enum class Fault : uint8_t { fail, crash };

  // Counting and the trace start again from now; k counts from 1, 0 injects
  // nothing. After a crash nothing more is done.
  void inject(Fault fault, int k);
  bool fault_happened() const { return fault_happened_; }
  const std::vector<std::string>& trace() const { return trace_; }

  int open_existing(const std::filesystem::path& path) override;
  int create_new(const std::filesystem::path& path) override;
  void close(int fd) override;
  long size_in_bytes(int fd) override { return real_.size_in_bytes(fd); }
  bool read_at(int fd, long offset, std::span<uint8_t> bytes) override;
  bool write_at(int fd, long offset, std::span<const uint8_t> bytes) override;
  bool truncate(int fd, long size) override;
  bool sync_data(int fd) override;
  bool exists(const std::filesystem::path& path) override { return real_.exists(path); }
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool remove(const std::filesystem::path& path) override;
  bool sync_directory(const std::filesystem::path& directory) override;

 private:
  // Counts the operation; false when it is to fail, throws when it crashes.
  bool admit(std::string step);
  int opened(int fd, const std::filesystem::path& path);

  PosixFileSystem real_;
  std::map<int, std::string> names_;  // open descriptors, for the trace
  std::vector<std::string> trace_;
  Fault fault_ = Fault::fail;
  int fault_at_ = 0;  // 0: no fault
  int counted_ = 0;
  bool fault_happened_ = false;
  bool crashed_ = false;
};

}  // namespace platform
