#pragma once

// One change of the log, as every listener of the QSO editor hears it: the
// UDP broadcast, the operating aids, the suggestions and the partial-call
// check, and whatever comes next (one class and one line in the editor).
//
// The contract:
// - A change is told once, after it is on disk; a change that failed is not
//   told. Listeners hear the changes in the order the log made them, so that
//   a listener that applies each one holds what a listener built afresh from
//   the resulting QTHREC.REC holds.
// - `position` is the record's index in the log, from 0, as it stands after
//   the change (for `deleted`, the index the record had; the records after it
//   move down one).
// - `stored`: a completed QSO appended at the end (`after`).
//   `inserted`: a QSO with the default values put in at `position` (`after`);
//   its first completion comes as `corrected`.
//   `corrected`: the record at `position` rewritten (`before` and `after`,
//   which may be equal).
//   `deleted`: the record at `position` taken out (`before`).
//   `loaded`: the whole log replaced (opened, started anew or read from the
//   station's other loggers); a listener forgets all it held and reads `log`
//   afresh, record by record.
// - `identity` is the QSO's identity in QTHREC.QID; nothing when the side
//   file has none for it, and always nothing for `loaded`.
// - A listener never changes the log, and never throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_record.hpp"

namespace contest {

struct LogChange {
  enum class Kind { loaded, stored, inserted, corrected, deleted };

  static LogChange loaded(std::filesystem::path log) {
    return {Kind::loaded, 0, std::nullopt, std::nullopt, std::nullopt, std::move(log)};
  }
  static LogChange stored(int32_t position, const QsoRecord& after,
                          std::optional<QsoIdentity> identity) {
    return {Kind::stored, position, std::nullopt, after, identity, {}};
  }
  static LogChange inserted(int32_t position, const QsoRecord& after,
                            std::optional<QsoIdentity> identity) {
    return {Kind::inserted, position, std::nullopt, after, identity, {}};
  }
  static LogChange corrected(int32_t position, std::optional<QsoRecord> before,
                             const QsoRecord& after, std::optional<QsoIdentity> identity) {
    return {Kind::corrected, position, std::move(before), after, identity, {}};
  }
  static LogChange deleted(int32_t position, std::optional<QsoRecord> before,
                           std::optional<QsoIdentity> identity) {
    return {Kind::deleted, position, std::move(before), std::nullopt, identity, {}};
  }

  Kind kind = Kind::loaded;
  int32_t position = 0;
  std::optional<QsoRecord> before;
  std::optional<QsoRecord> after;
  std::optional<QsoIdentity> identity;
  std::filesystem::path log;  // loaded only
};

class LogListener {
 public:
  virtual ~LogListener() = default;
  virtual void log_changed(const LogChange& change) = 0;
};

}  // namespace contest
