#include "contest/exchange/exchange_log.hpp"

#include <algorithm>

#include "contest/log/calls.hpp"
#include "contest/log/qso_worth.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {

void ExchangeLogBuilder::reserve(size_t records) {
  log_.qsos.reserve(records);
  keys_.reserve(records);
}

void ExchangeLogBuilder::add(const QsoView& record,
                             std::optional<std::chrono::sys_seconds> stored_at) {
  const QsoWorth worth = worth_of(record, station_.home);
  const std::optional<int> minutes = minutes_of_day(record.time_gmt);
  if (!minutes || (!worth.key && *minutes == 0)) {
    ++log_.left_out[static_cast<size_t>(LeftOut::without_time)];
    return;
  }
  // Every timed QSO moves the clock, also one left out for its band.
  const QsoTime time =
      stored_at ? clock_.place_stored(*minutes, *stored_at) : clock_.place(*minutes);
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
  // The letters of a report in capitals (59A, 5NN), as every file writes them.
  qso.sent =
      split_report(platform::upper_cased(platform::ascii_text(record.rst_sent)), qso.mode->report);
  qso.received = split_report(platform::upper_cased(platform::ascii_text(record.rst_received)),
                              qso.mode->report);
  qso.locator = worth.locator;
  qso.notes = platform::ascii_text(record.notes);
  qso.decodes = worth.decodes;
  qso.complete = worth.complete;
  qso.sphere_km = worth.sphere_km;
  qso.points = worth.points;
  keys_.push_back({worth.key->packed(), static_cast<uint32_t>(log_.qsos.size() - 1)});
}

ExchangeLog ExchangeLogBuilder::finish() {
  // Of the QSOs with one key the first in the log counts; the later ones are dupes.
  std::ranges::sort(keys_);
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (keys_[i].key != keys_[i - 1].key) continue;
    ExchangeQso& qso = log_.qsos[keys_[i].place];
    qso.duplicate = true;
    qso.points = 0;
  }
  keys_.clear();
  return std::move(log_);
}

}  // namespace contest
