#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "contest/log/qso_record.hpp"
#include "platform/files/file_system.hpp"

namespace contest {

// Reads a log from its first record to its last, one record at a time; an
// incomplete last record is not read. The file is read in blocks of records,
// so that a record costs no call to the system.
class LogReader {
 public:
  explicit LogReader(platform::FileSystem& file_system) : file_system_(file_system) {}

  bool open(const std::filesystem::path& path);
  // Why the log did not open.
  platform::OpenFault fault() const { return file_.fault(); }
  // The whole records of the log opened.
  int32_t record_count() const { return record_count_; }
  // The next record, valid until the next call.
  std::optional<QsoView> next();
  // Back to the first record.
  void rewind();

 private:
  static constexpr int32_t kBlockRecords = 1024;

  platform::FileSystem& file_system_;
  platform::FileHandle file_;
  int32_t record_count_ = 0;
  int32_t next_record_ = 0;  // of the log, the first not yet read into the block
  std::array<uint8_t, kBlockRecords * kQsoRecordSize> block_;
  std::size_t records_in_block_ = 0;
  std::size_t next_in_block_ = 0;
};

}  // namespace contest
