#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>

#include "contest/qso_record.hpp"

namespace contest {

// Reads a log from its first record to its last, one record at a time; an
// incomplete last record is not read. The file is read in blocks of records,
// so that a record costs no call to the system.
class LogReader {
 public:
  bool open(const std::filesystem::path& path);
  // The next record, valid until the next call.
  std::optional<QsoView> next();
  // Back to the first record.
  void rewind();

 private:
  static constexpr std::size_t kBlockRecords = 1024;

  std::ifstream in_;
  std::array<uint8_t, kBlockRecords * kQsoRecordSize> block_;
  std::size_t records_in_block_ = 0;
  std::size_t next_in_block_ = 0;
};

}  // namespace contest
