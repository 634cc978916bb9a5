#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace contest {

// One logged contact. Texts are code page 437 bytes; on disk each is a
// counted string of a fixed capacity, and a longer text is cut to it.
struct QsoRecord {
  uint16_t band_mhz = 0;     // MHz; the editor takes 2 to 49999
  std::string call_sign;     // capacity 10
  double time_gmt = 0;       // hours.minutes (12.30 is 12:30), 0 until entered
  std::string rst_sent;      // capacity 7
  std::string rst_received;  // capacity 7
  std::string locator;       // capacity 7
  std::string mode;          // capacity 5
  std::string notes;         // capacity 11

  bool operator==(const QsoRecord&) const = default;
};

inline constexpr std::size_t kQsoRecordSize = 61;
inline constexpr std::size_t kCallCapacity = 10;
inline constexpr std::size_t kLocatorCapacity = 7;
inline constexpr std::size_t kModeCapacity = 5;
inline constexpr std::size_t kNotesCapacity = 11;
using QsoBytes = std::array<uint8_t, kQsoRecordSize>;

// Little-endian, the time as a six-byte real, the bytes after each text zero.
// The band is an unsigned 16-bit field, so bands above 32767 keep their value.
QsoBytes encode_qso(const QsoRecord& record);

// A record as it lies in the log, read without copying: its texts view the
// bytes it was read from, which must outlive it.
struct QsoView {
  uint16_t band_mhz = 0;
  std::string_view call_sign;
  double time_gmt = 0;
  std::string_view rst_sent;
  std::string_view rst_received;
  std::string_view locator;
  std::string_view mode;
  std::string_view notes;
};

// A record held in memory as the log's view of it; the texts view the record.
inline QsoView view_of(const QsoRecord& record) {
  return {record.band_mhz,     record.call_sign, record.time_gmt, record.rst_sent,
          record.rst_received, record.locator,   record.mode,     record.notes};
}

// Any bytes decode: a length byte above its capacity reads as the capacity.
QsoView view_qso(std::span<const uint8_t, kQsoRecordSize> bytes);
QsoRecord decode_qso(std::span<const uint8_t, kQsoRecordSize> bytes);

}  // namespace contest
