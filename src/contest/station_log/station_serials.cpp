#include "contest/station_log/station_serials.hpp"

#include <algorithm>
#include <string>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

// The amateur band's lowest MHz (145 is 144); off the bands the MHz itself.
int band_lowest_mhz(int band_mhz) {
  const AmateurBand* band = band_of(band_mhz);
  return band != nullptr ? band->lowest_mhz : band_mhz;
}

}  // namespace

std::optional<int> highest_serial(std::span<const StationEntry* const> qsos, uint16_t band_mhz) {
  std::optional<int> highest;
  for (const StationEntry* entry : qsos) {
    const QsoView qso = view_qso(entry->bytes);
    if (entry->deleted || band_lowest_mhz(qso.band_mhz) != band_lowest_mhz(band_mhz)) continue;
    if (const auto serial =
            split_report(qso.rst_sent, mode_of(platform::upper_cased(std::string(qso.mode))).report)
                .serial) {
      highest = std::max(highest.value_or(*serial), *serial);
    }
  }
  return highest;
}

SerialChoice next_serial(bool online, std::optional<int> station_highest,
                         std::optional<int> last_claimed, std::optional<int> own_highest) {
  if (!online) return {own_highest.value_or(0) + 1, true};
  return {std::max(station_highest.value_or(0), last_claimed.value_or(0)) + 1, false};
}

}  // namespace contest
