#pragma once

// A QSO record of a band, a call and a time, the rest empty, for the station log's tests.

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

}  // namespace contest
