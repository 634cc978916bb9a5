#pragma once

// Serials per band across the station. The position holding band.<MHz>
// numbers from the station log's highest serial sent on the band, plus one;
// two positions on one band share serial.<MHz>, the last serial claimed,
// by compare-and-set; a position without the server numbers from its own
// log's highest, plus one, and marks the serial as taken so.

#include <cstdint>
#include <optional>
#include <span>

#include "contest/station_log/station_entry.hpp"

namespace contest {

// The highest serial sent on the amateur band of band_mhz among the live
// QSOs; nothing when none sent one.
std::optional<int> highest_serial(std::span<const StationEntry* const> qsos, uint16_t band_mhz);

struct SerialChoice {
  int serial = 1;
  bool offline = false;  // taken without the server: to be checked when it is back
  bool operator==(const SerialChoice&) const = default;
};

// With the server: after the higher of the station's highest and the last
// claimed in serial.<MHz>. Without: after the position's own highest.
SerialChoice next_serial(bool online, std::optional<int> station_highest,
                         std::optional<int> last_claimed, std::optional<int> own_highest);

}  // namespace contest
