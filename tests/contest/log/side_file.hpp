#pragma once

// QTHREC.QID as the tests read and write it, from the file's definition
// rather than the program's code: an 8-byte magic, then 40-byte entries.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/qso_record.hpp"

namespace contest {

struct SideEntry {
  std::string id;          // 32 hex digits
  int64_t stored_at = 0;   // seconds since 1970, 0 for none
  uint64_t frequency = 0;  // Hz, 0 for none
  uint32_t fingerprint = 0, earlier = 0;
  bool operator==(const SideEntry&) const = default;
};

// FNV-1a of a record's 61 bytes.
inline uint32_t fnv1a(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

inline uint32_t fingerprint_of(const QsoRecord& record) {
  const QsoBytes bytes = encode_qso(record);
  return fnv1a(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline uint64_t little_endian(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t n = 0; n < bytes.size(); ++n) {
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[n])) << (8 * n);
  }
  return value;
}

inline std::string little_endian(uint64_t value, size_t bytes) {
  std::string text;
  for (size_t n = 0; n < bytes; ++n) text += static_cast<char>(value >> (8 * n));
  return text;
}

// The entries of a side file; the magic must be there.
inline std::vector<SideEntry> side_entries(std::string_view file) {
  std::vector<SideEntry> entries;
  if (!file.starts_with("ZEPRQID1")) return entries;
  constexpr std::string_view kHex = "0123456789abcdef";
  for (size_t at = 8; at + 40 <= file.size(); at += 40) {
    SideEntry entry;
    for (size_t b = 0; b < 16; ++b) {
      const auto byte = static_cast<uint8_t>(file[at + b]);
      entry.id += kHex[byte >> 4];
      entry.id += kHex[byte & 15];
    }
    entry.stored_at = static_cast<int64_t>(little_endian(file.substr(at + 16, 8)));
    entry.frequency = little_endian(file.substr(at + 24, 8));
    entry.fingerprint = static_cast<uint32_t>(little_endian(file.substr(at + 32, 4)));
    entry.earlier = static_cast<uint32_t>(little_endian(file.substr(at + 36, 4)));
    entries.push_back(entry);
  }
  return entries;
}

inline std::string side_file_of(const std::vector<SideEntry>& entries) {
  std::string file = "ZEPRQID1";
  for (const auto& entry : entries) {
    for (size_t b = 0; b < 16; ++b) {
      file += static_cast<char>(std::stoi(entry.id.substr(2 * b, 2), nullptr, 16));
    }
    file += little_endian(static_cast<uint64_t>(entry.stored_at), 8);
    file += little_endian(entry.frequency, 8);
    file += little_endian(entry.fingerprint, 4);
    file += little_endian(entry.earlier, 4);
  }
  return file;
}

// An entry for a record, its id made of one repeated hex digit pair.
inline SideEntry side_entry(const QsoRecord& record, int n, int64_t stored_at = 0) {
  std::string id;
  constexpr std::string_view kHex = "0123456789abcdef";
  for (int b = 0; b < 16; ++b) {
    id += kHex[(n >> 4) & 15];
    id += kHex[n & 15];
  }
  const uint32_t fingerprint = fingerprint_of(record);
  return {id, stored_at, 0, fingerprint, fingerprint};
}

}  // namespace contest
