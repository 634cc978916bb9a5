#pragma once

// Serials per band across the station. The serial.<MHz> key holds the last
// serial a position claimed on the band, by compare-and-set, so no serial is
// claimed twice; a position claims its next serial ahead, so the one it
// offers is its own before it is sent. band.<MHz> holds the position that
// has the band's transmitter. Both are lines of text:
//
//   ZSER1 <serial> <position>     the last serial claimed, and by whom
//   ZBAND1 <position>             the band held; ZBAND1 - when it is free

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/station_log/station_entry.hpp"
#include "contest/station_log/station_qsos.hpp"

namespace contest {

// The amateur band of band_mhz by its lowest MHz (145 is 144), the MHz of the
// band's keys; off the bands the MHz itself.
int serial_band(int band_mhz);

struct SentSerial {
  int band = 0;  // serial_band
  int serial = 0;
  auto operator<=>(const SentSerial&) const = default;
};

// The serial a live QSO sent, in its mode's report; nothing for a tombstone
// or a report without one.
std::optional<SentSerial> sent_serial(const StationEntry& entry);

// The highest serial sent on the amateur band of band_mhz among the live
// QSOs; nothing when none sent one.
std::optional<int> highest_serial(const StationQsos& qsos, int band_mhz);

struct SerialChoice {
  int serial = 1;
  bool claimed = false;  // this position's by its claim; else to be checked with the station's
  bool operator==(const SerialChoice&) const = default;
};

// The serial offered on a band: the one this position claimed ahead, even
// below what another position sent since (it is this one's alone); else the
// next after both what the QSOs known sent (known_next, their highest + 1)
// and the last claim seen.
SerialChoice next_serial(std::optional<int> claimed_here, std::optional<int> last_claimed,
                         int known_next);

struct SerialClaim {
  int serial = 0;
  std::string position;
  bool operator==(const SerialClaim&) const = default;
};
std::string claim_line(const SerialClaim& claim);
// Nothing for a line that is not one.
std::optional<SerialClaim> read_claim_line(std::string_view line);

// The holder's name; empty for a band free.
std::string hold_line(std::string_view holder);
std::optional<std::string> read_hold_line(std::string_view line);

}  // namespace contest
