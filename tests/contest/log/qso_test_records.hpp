#pragma once

// QSO records in tests: written as a log's bytes and read back from them, compared as the log
// holds them, and printed readably when they differ.

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/log/real6.hpp"

namespace contest {

inline void PrintTo(const QsoRecord& r, std::ostream* out) {
  *out << "{" << r.band_mhz << " '" << r.call_sign << "' " << r.time_gmt << " '" << r.rst_sent
       << "' '" << r.rst_received << "' '" << r.locator << "' '" << r.mode << "' '" << r.notes
       << "'}";
}

// A record as the log holds it: the time as the six-byte real.
inline QsoRecord stored(QsoRecord record) {
  record.time_gmt = real6_to_double(real6_from_double(record.time_gmt));
  return record;
}

// The bytes of a log holding these records.
inline std::string log_of(const std::vector<QsoRecord>& records) {
  std::string bytes;
  for (const auto& record : records) {
    const QsoBytes encoded = encode_qso(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The whole records of a log's bytes, decoded one by one.
inline std::vector<QsoRecord> records_in(std::string_view log) {
  std::vector<QsoRecord> records;
  for (size_t at = 0; at + kQsoRecordSize <= log.size(); at += kQsoRecordSize) {
    QsoBytes bytes;
    std::copy_n(log.begin() + static_cast<long>(at), kQsoRecordSize, bytes.begin());
    records.push_back(decode_qso(bytes));
  }
  return records;
}

}  // namespace contest
