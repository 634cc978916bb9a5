#pragma once

// QTHREC.REC, the contest log, as the program keeps it.
//
// The contract:
// - The file: kQsoRecordSize (61) bytes a record, record i at byte 61 * i,
//   no header; an incomplete last record does not count. At most
//   kMaxLogRecords (32767) records: an append beyond is refused.
// - Never held in memory: each call reads or writes the file.
// - Every change is on the disk (synced) before the call returns true; on
//   false an append, a delete or an insert has left the log as it was.
// - A change of the log as a whole (a delete, an insert, a new log) is a new
//   file, QTHREC.TMP, renamed over the old one and its folder synced, so that
//   a crash at any moment leaves the old or the new log complete; a work file
//   found left over is never erased. A new log keeps the old one as
//   QTHREC.BAK, older backups moving on to QTHREC.BA9.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "contest/log/qso_record.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace contest {

using station::kBackupName;
using station::kBackupNames;
using station::kLogName;
using station::kSavedWorkNames;
using station::kWorkName;
// The editor counts records in 16 bits.
inline constexpr int32_t kMaxLogRecords = 32767;

// The records of a log file of this size: an incomplete last record does not count.
int32_t records_in_log_file(long size_in_bytes);

// What became of a work file found left over. It may hold the only copy of
// QSOs (a delete that renamed the log to it first was interrupted), so it is
// never erased.
enum class LogWorkFile : uint8_t {
  none,           // there was none
  made_the_log,   // there was no log: it is the log again
  kept,           // renamed to QTHREC.SAV, an older one to QTHREC.SA1 and so on
  left_in_place,  // it could not be moved: deletes and inserts fail while it is there
  not_a_file,     // it is a folder, a link or a device: untouched, and deletes and inserts fail
};

enum class LogStart : uint8_t {
  new_log,          // an empty log is open (none was there, or the old one is now the backup)
  old_file_loaded,  // the existing log is open
  sys_fault,        // the log could not be moved to the backup: it stays open, unchanged
  no_backup_name,   // QTHREC.BAK to QTHREC.BA9 are all taken: the log stays open, unchanged
  unavailable,      // no log could be opened or created; no file was truncated
  // (IdentifiedLog's) QTHREC.QID is a pipe, a device or a folder: no log is
  // open, and neither it nor the log was read or written
  side_file_refused,
};

// What became of the log that a new one replaced.
enum class LogBackup : uint8_t {
  none,            // it held no QSO: it is the new log, and every backup stays as it was
  kept,            // it is QTHREC.BAK
  kept_and_moved,  // it is QTHREC.BAK, and the backup before it QTHREC.BA1 (older ones on to .BA9)
};

// The log, open for the editor (see the contract above).
class QsoLog {
 public:
  QsoLog(const platform::Files& files, platform::FileSystem& file_system)
      : files_(files), file_system_(file_system) {}

  // Opens the existing log, or creates an empty one when there is none; a
  // QTHREC.TMP left by an interrupted change becomes the log when there is
  // none, or else is kept.
  LogStart open_log();
  // Goes on with a new, empty log. A log with QSOs is kept as QTHREC.BAK,
  // an older backup moving on to QTHREC.BA1, and so on to QTHREC.BA9; an
  // empty log is itself the new one and replaces no backup. sys_fault when
  // the log could not be moved, no_backup_name when the ten names are taken.
  LogStart start_new_log();
  void close_log() { log_.close(); }
  bool is_open() const { return log_.is_open(); }

  // What became of the last work file found left over, once; then none.
  LogWorkFile take_work_file_fate() { return std::exchange(work_file_fate_, LogWorkFile::none); }
  // What became of the log the last new_log of start_new_log replaced.
  LogBackup backup() const { return backup_; }

  int32_t log_count() const;
  // Nothing when i is not a record of the log or the read fails.
  std::optional<QsoRecord> read_qso(int32_t i) const;

  // Each is true once the change is on the disk. On false, an append, a delete
  // or an insert has left the log as it was; a rewrite may or may not have
  // reached the record, and doing it again is safe.
  [[nodiscard]] bool write_qso(int32_t i, const QsoRecord& record);
  // Refused when the log holds kMaxLogRecords.
  [[nodiscard]] bool append_qso(const QsoRecord& record);
  // The records after i move one place toward the start.
  [[nodiscard]] bool delete_qso(int32_t i);
  // The record takes index i + 1; after the last record this is append_qso.
  [[nodiscard]] bool insert_qso_after(int32_t i, const QsoRecord& record);

 private:
  // Writes records [0, keep) of the log, then `inserted`, then records
  // [resume, log_count) as QTHREC.TMP and renames that over the log.
  bool replace_log(int32_t keep, std::span<const uint8_t> inserted, int32_t resume);
  bool create_log();
  // Moves a work file found left over out of the way, never over another file.
  void keep_work_file();
  // True when the work file's name is free, or holds a regular file that is then kept.
  bool clear_work_name();
  // Frees the first of the names: each one taken moves on to the next, into
  // a name that is free by then. False when all are taken or a move failed.
  bool free_first_name(std::span<const std::string_view, 10> names);
  void sync_directory();

  const platform::Files& files_;
  platform::FileSystem& file_system_;
  platform::FileHandle log_;
  LogWorkFile work_file_fate_ = LogWorkFile::none;
  LogBackup backup_ = LogBackup::none;
};

}  // namespace contest
