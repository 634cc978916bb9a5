#pragma once

// The one value that tells the QSO editor and the report which log they
// serve: the band class (1 HF, 2 VHF, 3 UHF, 4 SHF), plus 10 for a log with
// the notes row in the editor and the notes column in the report.

#include <cstdint>

namespace contest {

inline constexpr uint8_t kWithNotes = 10;

struct LogVariant {
  int band_class = 0;
  bool notes = false;
  bool operator==(const LogVariant&) const = default;
};

// A value above 10 has the notes; 10 itself is a class without them.
constexpr LogVariant log_variant(uint8_t value) {
  if (value > kWithNotes) return {value - kWithNotes, true};
  return {value, false};
}

}  // namespace contest
