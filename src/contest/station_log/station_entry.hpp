#pragma once

// One QSO of the station as the bucket holds it under q.<id>: one versioned
// line of text,
//
//   ZQSO1 <origin> <sequence> <stored> <frequency> <edits> <editor> <live|deleted> <record>
//
// the position that logged it and its count of the QSOs it logged (from 1),
// the stored moment (seconds since 1970 UTC), the rig's frequency in Hz (0
// for none), how often it was changed since, the position that changed it
// last, whether it is deleted (a tombstone, kept until the contest ends), and
// the 61 record bytes exactly as in the origin's QTHREC.REC, in 122 hex digits.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_record.hpp"

namespace contest {

struct StationEntry {
  QsoId id{};
  std::string origin;
  uint64_t sequence = 0;
  std::chrono::sys_seconds stored_at{};
  std::optional<int64_t> frequency_hz;
  uint32_t edits = 0;
  std::string editor;
  bool deleted = false;
  QsoBytes bytes{};

  bool operator==(const StationEntry&) const = default;
};

// The stored moment; nothing for a QSO stored without one (its line holds 0).
std::optional<std::chrono::sys_seconds> stored_moment(const StationEntry& entry);

std::string value_line(const StationEntry& entry);
// Nothing for a line that is not one (another version's, or damaged).
std::optional<StationEntry> read_value_line(const QsoId& id, std::string_view line);

// The entry of a QSO just logged here.
StationEntry new_station_entry(const QsoIdentity& identity, const QsoRecord& record,
                               std::string_view position, uint64_t sequence);
// The entry changed here: new bytes, or a tombstone.
StationEntry edited(const StationEntry& entry, const QsoRecord& record, std::string_view position);
StationEntry deleted(const StationEntry& entry, std::string_view position);

}  // namespace contest
