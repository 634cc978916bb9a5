#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

#include "contest/qso_record.hpp"

namespace contest {

// Reads a log from its first record to its last, one record at a time; an
// incomplete last record is not read.
class LogReader {
 public:
  bool open(const std::filesystem::path& path);
  std::optional<QsoRecord> next();
  // Back to the first record.
  void rewind();

 private:
  std::ifstream in_;
};

}  // namespace contest
