#pragma once

// What a QSO is worth as IARU Region 1 contests score it: the one rule behind
// the operating aids' totals and the exchange files' claimed score, which
// therefore agree on every log. (The contest log report scores by the rules
// chosen for its contest instead.)
//
// - A record is a QSO of the contest when it has a call sign and a time that
//   a clock shows. Its dupe key is its base call on its amateur band.
// - Of the QSOs with one dupe key the first in log order counts, as the
//   contest managers' robots read a log, whatever the time of day typed (a
//   QSO typed late, after midnight, does not displace it). The later ones
//   are dupes and score nothing, complete or not.
// - A QSO is complete on an amateur band with a six-character locator that
//   decodes. A complete QSO that counts scores its contest distance from
//   home in points, and its square.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/qso_record.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

// One QSO judged on its own; whether it counts depends on the QSOs before it.
struct QsoWorth {
  std::optional<DupeKey> key;         // nothing for a record that is no QSO of the contest
  const AmateurBand* band = nullptr;  // nothing off the amateur bands
  std::string locator;                // 7-bit, upper case, without blanks at its ends
  bool decodes = false;               // two, four or six characters that the codec accepts
  bool complete = false;
  // Complete, with a home point: the great circle on the contest sphere in
  // km, unrounded, and the contest distance, which is what it scores when it
  // counts.
  double sphere_km = 0;
  int32_t points = 0;

  // A complete QSO's square, the first four characters of its locator; else empty.
  std::string_view square() const;
};

// A complete QSO's square, the first four characters of its locator; else empty.
std::string_view qso_square(std::string_view locator, bool complete);

QsoWorth worth_of(const QsoView& qso, const std::optional<geo::Coordinates>& home);

}  // namespace contest
