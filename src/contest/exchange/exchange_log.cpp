#include "contest/exchange/exchange_log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "contest/log/calls.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {

void ExchangeLogBuilder::reserve(size_t records) {
  log_.qsos.reserve(records);
  worked_.reserve(records);
}

void ExchangeLogBuilder::add(const QsoView& record,
                             std::optional<std::chrono::sys_seconds> stored_at) {
  const std::string call = platform::ascii_text(record.call_sign);
  const std::optional<int> minutes = minutes_of_day(record.time_gmt);
  if (!minutes || (call.empty() && *minutes == 0)) {
    ++log_.left_out[static_cast<size_t>(LeftOut::without_time)];
    return;
  }
  // Every timed QSO moves the clock, also one left out for its band.
  const QsoTime time =
      stored_at ? clock_.place_stored(*minutes, *stored_at) : clock_.place(*minutes);
  const AmateurBand* band = band_of(record.band_mhz);
  if (band == nullptr) {
    ++log_.left_out[static_cast<size_t>(LeftOut::not_amateur_band)];
    return;
  }
  if (call.empty()) {
    ++log_.left_out[static_cast<size_t>(LeftOut::without_call)];
    return;
  }
  ExchangeQso& qso = log_.qsos.emplace_back();
  qso.time = time;
  qso.call = call;
  qso.band_mhz = record.band_mhz;
  qso.band = band;
  qso.mode = platform::upper_cased(platform::ascii_text(record.mode));
  qso.sent = split_report(platform::ascii_text(record.rst_sent), qso.mode);
  qso.received = split_report(platform::ascii_text(record.rst_received), qso.mode);
  qso.locator = platform::upper_cased(platform::ascii_text(record.locator));
  qso.notes = platform::ascii_text(record.notes);

  std::array<char, kLocatorCapacity> letters{};
  std::ranges::copy(qso.locator.substr(0, letters.size()), letters.begin());
  const geo::LocatorDecoding decoding =
      geo::check_locator(std::span(letters).first(std::min(qso.locator.size(), letters.size())));
  qso.decodes = decoding.fault == geo::LocatorFault::none;
  qso.complete = qso.decodes && qso.locator.size() == 6;
  std::string key(base_call(call));
  key.append("/").append(band->adif_name);
  qso.duplicate = !worked_.insert(key).second;
  if (qso.complete) {
    qso.square = qso.locator.substr(0, 4);
    qso.sphere_km = geo::contest_sphere_km(station_.home, decoding.centre);
    if (!qso.duplicate) qso.points = geo::contest_distance_km(qso.sphere_km);
  }
}

}  // namespace contest
