#include "contest/exchange/exchange_log.hpp"

#include "contest/log/calls.hpp"
#include "contest/log/qso_worth.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {

void ExchangeLogBuilder::reserve(size_t records) {
  log_.qsos.reserve(records);
  worked_.reserve(records);
}

void ExchangeLogBuilder::add(const QsoView& record) {
  const QsoWorth worth = worth_of(record, station_.home);
  const std::optional<int> minutes = minutes_of_day(record.time_gmt);
  if (!minutes || (!worth.key && *minutes == 0)) {
    ++log_.left_out[static_cast<size_t>(LeftOut::without_time)];
    return;
  }
  // Every timed QSO moves the clock, also one left out for its band.
  const QsoTime time = clock_.place(*minutes);
  if (worth.band == nullptr) {
    ++log_.left_out[static_cast<size_t>(LeftOut::not_amateur_band)];
    return;
  }
  if (!worth.key) {
    ++log_.left_out[static_cast<size_t>(LeftOut::without_call)];
    return;
  }
  ExchangeQso& qso = log_.qsos.emplace_back();
  qso.time = time;
  qso.call = plain_call(record.call_sign);
  qso.band_mhz = record.band_mhz;
  qso.band = worth.band;
  qso.mode_name = platform::upper_cased(platform::ascii_text(record.mode));
  qso.mode = &mode_of(qso.mode_name);
  qso.sent = split_report(platform::ascii_text(record.rst_sent), qso.mode->report);
  qso.received = split_report(platform::ascii_text(record.rst_received), qso.mode->report);
  qso.locator = worth.locator;
  qso.notes = platform::ascii_text(record.notes);
  qso.decodes = worth.decodes;
  qso.complete = worth.complete;
  qso.sphere_km = worth.sphere_km;
  qso.duplicate = !worked_.insert(*worth.key).second;
  if (!qso.duplicate) qso.points = worth.points;
}

}  // namespace contest
