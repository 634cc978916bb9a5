#pragma once

// A copy of the log's changes that must never be behind the log (the
// station's outbox): told of each change before the log makes it, so that
// the copy is on the disk first, and told when the change then failed.

#include <cstdint>

#include "contest/log/log_change.hpp"

namespace contest {

// What the journal did with a change it was told of.
enum class JournalAnswer : uint8_t {
  refused,  // the change is stopped: the log stays as it is
  passed,   // nothing of it is kept
  // On the disk with the QSO's identity and its bytes after the change: when
  // the log is next matched to the journal, a record whose side-file entry
  // was lost takes that identity back.
  kept,
};

class LogJournal {
 public:
  virtual ~LogJournal() = default;
  [[nodiscard]] virtual JournalAnswer before_change(const LogChange& change) = 0;
  // The change told before did not reach the log.
  virtual void change_failed(const LogChange& change) = 0;
};

}  // namespace contest
