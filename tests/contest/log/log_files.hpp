#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"

namespace contest {

// A QSO told apart from others by its call sign.
inline QsoRecord qso(const std::string& call_sign) {
  return {144, call_sign, 12.5, "599   ", "59    ", "JO99AB", "CW", ""};
}

// The bytes of a log holding these QSOs.
inline std::string log_image(const std::vector<std::string>& call_signs) {
  std::vector<QsoRecord> records;
  for (const auto& call_sign : call_signs) records.push_back(qso(call_sign));
  return log_of(records);
}

// A file's bytes read with plain POSIX calls, nothing when it is missing.
inline std::optional<std::string> on_disk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, count);
  ::close(fd);
  return bytes;
}

}  // namespace contest
