#pragma once

// QTHREC.NET's lines written by its definition, for tests of what reads a
// station folder: a QSO's value line and the lines that hold it.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "contest/log/qso_record.hpp"

namespace contest {

// One QSO of the station as the bucket holds it.
struct StationLine {
  const char* origin;
  int sequence;
  std::chrono::seconds stored;  // after 00:00 UTC on the contest's day
  QsoRecord record;
  bool deleted = false;
};

inline std::string hex_of(const QsoBytes& bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    text += "0123456789abcdef"[byte >> 4];
    text += "0123456789abcdef"[byte & 0xf];
  }
  return text;
}

// q.<id>, the id a number here.
inline std::string journal_key(int id) {
  char key[40];
  std::snprintf(key, sizeof key, "q.%032x", id);
  return key;
}

// ZQSO1 <origin> <sequence> <stored> <frequency> <edits> <editor> <live|deleted> <record>
inline std::string journal_value(const StationLine& line) {
  const auto stored = std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + line.stored;
  return std::string("ZQSO1 ") + line.origin + " " + std::to_string(line.sequence) + " " +
         std::to_string(stored.time_since_epoch().count()) + " 0 0 " + line.origin +
         (line.deleted ? " deleted " : " live ") + hex_of(encode_qso(line.record));
}

// A value the bucket held: got <revision> <key> <value>.
inline std::string got_line(int revision, int id, const StationLine& line) {
  return "got " + std::to_string(revision) + " " + journal_key(id) + " " + journal_value(line) +
         "\n";
}

// A change of this position not yet acknowledged: out <n> <key> <seen revision> <value>.
inline std::string out_line(int number, int id, const StationLine& line) {
  return "out " + std::to_string(number) + " " + journal_key(id) + " 0 " + journal_value(line) +
         "\n";
}

}  // namespace contest
