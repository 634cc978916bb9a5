#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "contest/log/log_journal.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/wall_clock.hpp"

namespace contest {

// QTHREC.REC with its side file QTHREC.QID in step: every change of the log
// changes the side file too, the log first, so that a failure of the side
// file never costs a QSO. A crash between the two leaves the side file with
// an entry too many, which the next start drops, or a new QSO without its
// entry, which then gets a new id and no stored moment (no other program has
// heard of it yet: the network hears of a QSO once both are written). A
// rewrite writes the side file first, keeping the fingerprint of the record
// it replaces beside that of the new one, so that the QSO keeps its identity
// whichever of the two the log holds. A new QSO's entry is synced, unless the
// journal kept the QSO: it gives a QSO whose entry a crash of the machine
// lost its identity back, and the store waits for one disk sync less.
class IdentifiedLog {
 public:
  IdentifiedLog(const platform::Files& files, platform::FileSystem& file_system,
                platform::WallClock& clock)
      : log_(files, file_system), identities_(files, file_system), clock_(clock) {}

  // As QsoLog's, with the side file matched to the log that is open.
  LogStart open_log();
  LogStart start_new_log();
  void close_log();
  bool is_open() const { return log_.is_open(); }
  LogWorkFile take_work_file_fate() { return log_.take_work_file_fate(); }
  LogBackup backup() const { return log_.backup(); }

  int32_t log_count() const { return log_.log_count(); }
  std::optional<QsoRecord> read_qso(int32_t i) const { return log_.read_qso(i); }
  // Null when i is not a record of the log.
  const QsoIdentity* identity(int32_t i) const { return identities_.at(i); }

  // As QsoLog's. A new QSO gets a new id and the moment now as its stored
  // moment, and the frequency when the rig gave one; a rewritten one keeps its identity.
  [[nodiscard]] bool write_qso(int32_t i, const QsoRecord& record);
  [[nodiscard]] bool append_qso(const QsoRecord& record,
                                std::optional<int64_t> frequency_hz = std::nullopt);
  [[nodiscard]] bool delete_qso(int32_t i);
  [[nodiscard]] bool insert_qso_after(int32_t i, const QsoRecord& record);
  // A QSO the station already knows, appended under its identity.
  [[nodiscard]] bool append_identified(const QsoRecord& record, const QsoIdentity& identity);
  // Record i takes the identity (the side file had lost the record's own).
  void adopt_identity(int32_t i, const QsoIdentity& identity);

  // Gives the records whose side-file entry was lost the identity kept
  // elsewhere, at each open; none by default.
  using LostIdentities = std::function<void(IdentifiedLog&)>;
  void set_lost_identities(LostIdentities give_back) { lost_identities_ = std::move(give_back); }

  // Told of each change before it is made; none by default.
  void set_journal(LogJournal* journal) { journal_ = journal; }

 private:
  // The side file matched to the log that is open; the log closed again when
  // the side file's name is no regular file.
  LogStart match_side_file(LogStart start);
  IdentityEntry new_entry(const QsoRecord& record, std::optional<int64_t> frequency_hz) const;
  // The change made by `make` once the journal has it; the journal told when it fails.
  template <typename Make>
  bool journaled(const LogChange& change, Make make);

  QsoLog log_;
  QsoIdentities identities_;
  platform::WallClock& clock_;
  LogJournal* journal_ = nullptr;
  LostIdentities lost_identities_;
};

}  // namespace contest
