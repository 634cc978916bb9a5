#include "contest/log/qso_log.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace contest {
namespace {

using platform::FileHandle;

constexpr long kRecordBytes = kQsoRecordSize;
// Records moved per read and write when a new version of the log is written.
constexpr int32_t kCopyBlockRecords = 256;

long offset_of(int32_t i) {
  return static_cast<long>(i) * kRecordBytes;
}

// Writes a file from its start, one piece after the other.
class SequentialWriter {
 public:
  explicit SequentialWriter(FileHandle& file) : file_(file) {}

  bool write(std::span<const uint8_t> bytes) {
    if (!file_.write_at(offset_, bytes)) return false;
    offset_ += static_cast<long>(bytes.size());
    return true;
  }

 private:
  FileHandle& file_;
  long offset_ = 0;
};

bool copy_records(const FileHandle& from, int32_t first, int32_t end, SequentialWriter& to) {
  std::array<uint8_t, kCopyBlockRecords * kQsoRecordSize> block;
  for (int32_t i = first; i < end; i += kCopyBlockRecords) {
    const auto count = static_cast<size_t>(std::min(kCopyBlockRecords, end - i));
    const auto bytes = std::span(block).first(count * kQsoRecordSize);
    if (!from.read_at(offset_of(i), bytes) || !to.write(bytes)) return false;
  }
  return true;
}

}  // namespace

LogStart QsoLog::open_log() {
  close_log();
  const auto log = files_.path_of(kLogName);
  const auto work = files_.path_of(kWorkName);
  if (file_system_.entry_kind(work) == platform::EntryKind::other) {
    work_file_fate_ = LogWorkFile::not_a_file;
  } else if (file_system_.exists(work)) {
    if (!file_system_.exists(log) && file_system_.rename(work, log)) {
      work_file_fate_ = LogWorkFile::made_the_log;
      sync_directory();
    } else {
      keep_work_file();
    }
  }
  log_ = FileHandle::open_existing(file_system_, log);
  if (log_.is_open()) return LogStart::old_file_loaded;
  return create_log() ? LogStart::new_log : LogStart::unavailable;
}

LogStart QsoLog::start_new_log() {
  backup_ = LogBackup::none;
  if (log_count() == 0) return LogStart::new_log;
  const auto log = files_.path_of(kLogName);
  const bool had_backup = file_system_.exists(files_.path_of(kBackupName));
  if (std::ranges::all_of(kBackupNames, [this](std::string_view name) {
        return file_system_.exists(files_.path_of(name));
      })) {
    return LogStart::no_backup_name;
  }
  close_log();
  // Whether the moves worked is judged by the log's name: if it still opens,
  // the log was not moved.
  if (free_first_name(kBackupNames)) file_system_.rename(log, files_.path_of(kBackupName));
  log_ = FileHandle::open_existing(file_system_, log);
  if (log_.is_open()) return LogStart::sys_fault;
  backup_ = had_backup ? LogBackup::kept_and_moved : LogBackup::kept;
  return create_log() ? LogStart::new_log : LogStart::unavailable;
}

bool QsoLog::free_first_name(std::span<const std::string_view, 10> names) {
  const auto path_of = [this, names](size_t n) { return files_.path_of(names[n]); };
  size_t free = 0;
  while (free < names.size() && file_system_.exists(path_of(free))) ++free;
  if (free == names.size()) return false;
  for (size_t n = free; n > 0; --n) {
    if (!file_system_.rename(path_of(n - 1), path_of(n))) return false;
  }
  return true;
}

void QsoLog::keep_work_file() {
  work_file_fate_ = LogWorkFile::left_in_place;
  if (!free_first_name(kSavedWorkNames)) return;
  if (!file_system_.rename(files_.path_of(kWorkName), files_.path_of(kSavedWorkNames[0]))) return;
  work_file_fate_ = LogWorkFile::kept;
  sync_directory();
}

bool QsoLog::clear_work_name() {
  const auto work = files_.path_of(kWorkName);
  if (file_system_.entry_kind(work) == platform::EntryKind::other) {
    work_file_fate_ = LogWorkFile::not_a_file;
    return false;
  }
  if (file_system_.exists(work)) keep_work_file();
  return true;
}

bool QsoLog::create_log() {
  // Never over an existing file: one that exists but would not open stays as it is.
  log_ = FileHandle::create_new(file_system_, files_.path_of(kLogName));
  if (!log_.is_open()) return false;
  sync_directory();
  return true;
}

int32_t records_in_log_file(long size_in_bytes) {
  if (size_in_bytes <= 0) return 0;
  return static_cast<int32_t>(
      std::min<long>(size_in_bytes / kRecordBytes, std::numeric_limits<int32_t>::max()));
}

int32_t QsoLog::log_count() const {
  return records_in_log_file(log_.size_in_bytes());
}

std::optional<QsoRecord> QsoLog::read_qso(int32_t i) const {
  QsoBytes bytes{};
  if (i < 0 || i >= log_count() || !log_.read_at(offset_of(i), bytes)) return std::nullopt;
  return decode_qso(bytes);
}

bool QsoLog::write_qso(int32_t i, const QsoRecord& record) {
  if (i < 0 || i >= log_count()) return false;
  return log_.write_at(offset_of(i), encode_qso(record)) && log_.sync_data();
}

bool QsoLog::append_qso(const QsoRecord& record) {
  const int32_t count = log_count();
  if (!log_.is_open() || count >= kMaxLogRecords) return false;
  if (log_.write_at(offset_of(count), encode_qso(record)) && log_.sync_data()) return true;
  // Not surely on the disk: take it back, so that writing it again adds no second copy.
  log_.truncate(offset_of(count));
  return false;
}

bool QsoLog::delete_qso(int32_t i) {
  if (i < 0 || i >= log_count()) return false;
  return replace_log(i, {}, i + 1);
}

bool QsoLog::insert_qso_after(int32_t i, const QsoRecord& record) {
  const int32_t count = log_count();
  if (i < 0 || i >= count || count >= kMaxLogRecords) return false;
  if (i == count - 1) return append_qso(record);
  return replace_log(i + 1, encode_qso(record), i + 1);
}

bool QsoLog::replace_log(int32_t keep, std::span<const uint8_t> inserted, int32_t resume) {
  const auto log = files_.path_of(kLogName);
  const auto work = files_.path_of(kWorkName);
  if (!clear_work_name()) return false;
  auto next = FileHandle::create_new(file_system_, work);
  if (!next.is_open()) return false;
  SequentialWriter out(next);
  const bool written = copy_records(log_, 0, keep, out) &&
                       (inserted.empty() || out.write(inserted)) &&
                       copy_records(log_, resume, log_count(), out) && next.sync_data();
  if (!written || !file_system_.rename(work, log)) {
    // Only a work file of this change is removed.
    next.close();
    file_system_.remove(work);
    return false;
  }
  // From the rename on the new version is the log, whatever the directory's
  // flush reports: there is nothing left to undo.
  sync_directory();
  log_ = std::move(next);
  return true;
}

void QsoLog::sync_directory() {
  // A failure here cannot be mended; the names stay as they are in memory.
  file_system_.sync_directory(files_.path_of(kLogName).parent_path());
}

}  // namespace contest
