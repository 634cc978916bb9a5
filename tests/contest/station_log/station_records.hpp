#pragma once

// QSO records for the station log's tests: a band, a call and a time, the rest empty.

#include <cstdint>
#include <string>
#include <utility>

#include "contest/log/qso_record.hpp"

namespace contest {

inline QsoRecord record(uint16_t band, std::string call, double time = 0) {
  QsoRecord r;
  r.band_mhz = band;
  r.call_sign = std::move(call);
  r.time_gmt = time;
  return r;
}

// An SSB QSO of a band and a call at 10.00, with the report sent.
inline QsoRecord record_sending(uint16_t band, std::string call, std::string rst_sent) {
  QsoRecord r = record(band, std::move(call), 10.00);
  r.mode = "SSB";
  r.rst_sent = std::move(rst_sent);
  return r;
}

}  // namespace contest
