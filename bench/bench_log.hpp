#pragma once

// What the benchmarks of a log share: its QSOs, and its file.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "contest/log/qso_record.hpp"

namespace bench {

// A contact anywhere on the grid, with a call sign of six random characters,
// so that the lists and indexes of a log grow to thousands of entries.
inline contest::QsoRecord random_qso(std::mt19937& generator) {
  const auto pick = [&](char first, int count) {
    return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(generator));
  };
  const uint16_t bands[] = {144, 432, 1296, 2304, 10368};
  const std::string call = {pick('A', 26), pick('A', 26), pick('0', 10),
                            pick('A', 26), pick('A', 26), pick('A', 26)};
  const std::string locator = {pick('A', 18), pick('A', 18), pick('0', 10),
                               pick('0', 10), pick('A', 24), pick('A', 24)};
  return {bands[generator() % 5], call, 12.3, "599   ", "579   ", locator, "CW", "001"};
}

// A log, or any file, written where a program will read it.
inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace bench
