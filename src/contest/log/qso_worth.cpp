#include "contest/log/qso_worth.hpp"

#include <algorithm>

#include "contest/log/qso_dates.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {
namespace {

constexpr size_t kCompleteLocator = 6, kSquare = 4;

}  // namespace

std::string_view qso_square(std::string_view locator, bool complete) {
  return complete ? locator.substr(0, kSquare) : std::string_view();
}

std::string_view QsoWorth::square() const {
  return qso_square(locator, complete);
}

QsoWorth worth_of(const QsoView& qso, const std::optional<geo::Coordinates>& home) {
  QsoWorth worth;
  if (minutes_of_day(qso.time_gmt)) worth.key = dupe_key(qso.call_sign, qso.band_mhz);
  worth.band = band_of(qso.band_mhz);
  worth.locator = platform::upper_cased(platform::ascii_text(qso.locator));

  const geo::LocatorDecoding decoding = geo::check_locator(worth.locator);
  worth.decodes = decoding.fault == geo::LocatorFault::none;
  worth.complete = worth.key && worth.band != nullptr && worth.decodes &&
                   worth.locator.size() == kCompleteLocator;
  if (worth.complete && home) {
    worth.sphere_km = geo::contest_sphere_km(*home, decoding.centre);
    worth.points = geo::contest_distance_km(worth.sphere_km);
  }
  return worth;
}

}  // namespace contest
