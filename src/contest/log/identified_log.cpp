#include "contest/log/identified_log.hpp"

namespace contest {

LogStart IdentifiedLog::open_log() {
  // Checked first too, so that not even a new log is made.
  if (identities_.is_refused()) return LogStart::side_file_refused;
  return match_side_file(log_.open_log());
}

LogStart IdentifiedLog::start_new_log() {
  const LogStart start = log_.start_new_log();
  if (start != LogStart::new_log) return match_side_file(start);
  identities_.clear();
  return start;
}

LogStart IdentifiedLog::match_side_file(LogStart start) {
  if (!log_.is_open()) return start;
  if (!identities_.open()) {
    log_.close_log();
    return LogStart::side_file_refused;
  }
  if (lost_identities_) lost_identities_(*this);
  return start;
}

void IdentifiedLog::close_log() {
  log_.close_log();
  identities_.close();
}

IdentityEntry IdentifiedLog::new_entry(const QsoRecord& record,
                                       std::optional<int64_t> frequency_hz) const {
  return entry_for(record, {new_qso_id(), clock_.now(), frequency_hz});
}

template <typename Make>
bool IdentifiedLog::journaled(const LogChange& change, Make make) {
  const JournalAnswer answer =
      journal_ != nullptr ? journal_->before_change(change) : JournalAnswer::passed;
  if (answer == JournalAnswer::refused) return false;
  if (make(answer)) return true;
  if (journal_ != nullptr) journal_->change_failed(change);
  return false;
}

bool IdentifiedLog::write_qso(int32_t i, const QsoRecord& record) {
  if (i < 0 || i >= identities_.count()) return false;
  IdentityEntry entry = entry_for(record, identities_.entry(i).identity);
  entry.earlier = identities_.entry(i).fingerprint;
  return journaled(LogChange::corrected(i, read_qso(i), record, entry.identity),
                   [&](JournalAnswer) {
                     identities_.rewrite(i, entry);
                     return log_.write_qso(i, record);
                   });
}

bool IdentifiedLog::append_qso(const QsoRecord& record, std::optional<int64_t> frequency_hz) {
  return append_identified(record, new_entry(record, frequency_hz).identity);
}

bool IdentifiedLog::append_identified(const QsoRecord& record, const QsoIdentity& identity) {
  return journaled(LogChange::stored(log_count(), record, identity), [&](JournalAnswer answer) {
    if (!log_.append_qso(record)) return false;
    // A journal that keeps the QSO gives it back its identity should the
    // entry be lost, so the entry need not wait for the disk.
    identities_.append(entry_for(record, identity),
                       answer == JournalAnswer::kept ? EntrySync::later : EntrySync::now);
    return true;
  });
}

bool IdentifiedLog::delete_qso(int32_t i) {
  const QsoIdentity* identity = identities_.at(i);
  const auto change = LogChange::deleted(
      i, read_qso(i), identity != nullptr ? std::optional(*identity) : std::nullopt);
  return journaled(change, [&](JournalAnswer) {
    if (!log_.delete_qso(i)) return false;
    identities_.remove(i);
    return true;
  });
}

bool IdentifiedLog::insert_qso_after(int32_t i, const QsoRecord& record) {
  const IdentityEntry entry = new_entry(record, std::nullopt);
  return journaled(LogChange::inserted(i + 1, record, entry.identity), [&](JournalAnswer) {
    if (!log_.insert_qso_after(i, record)) return false;
    identities_.insert(i + 1, entry);
    return true;
  });
}

void IdentifiedLog::adopt_identity(int32_t i, const QsoIdentity& identity) {
  if (i < 0 || i >= identities_.count()) return;
  IdentityEntry entry = identities_.entry(i);
  entry.identity = identity;
  identities_.rewrite(i, entry);
}

}  // namespace contest
