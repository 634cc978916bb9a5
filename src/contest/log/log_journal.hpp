#pragma once

// A copy of the log's changes that must never be behind the log (the
// station's outbox): told of each change before the log makes it, so that
// the copy is on the disk first, and told when the change then failed.

#include "contest/log/log_change.hpp"

namespace contest {

class LogJournal {
 public:
  virtual ~LogJournal() = default;
  // False stops the change: the log stays as it is.
  [[nodiscard]] virtual bool before_change(const LogChange& change) = 0;
  // The change told before did not reach the log.
  virtual void change_failed(const LogChange& change) = 0;
};

}  // namespace contest
