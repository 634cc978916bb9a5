#pragma once

// QTHREC.QID beside QTHREC.REC: for each record of the log, in the same
// order, the QSO's identity (a unique id, the UTC moment it was stored, the
// frequency the rig read then). The log is the truth: the side file knows its
// records by a fingerprint of their bytes, so that one missing, short or out
// of step is matched to the log again, and a record it cannot match gets a
// new id and no stored moment.
//
// The file: the 8 bytes "ZEPRQID1", then one 40-byte entry per record,
// integers little-endian: the id (16 bytes), the stored moment (seconds since
// 1970 UTC, signed 64 bits, 0 for none), the frequency (Hz, unsigned 64 bits,
// 0 for none), the fingerprint of the record (32 bits) and that of the record
// it replaced when it was last rewritten (32 bits).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace contest {

using station::kIdentitiesName;
using station::kIdentitiesWorkName;

using QsoId = std::array<uint8_t, 16>;

// A new id, random: no two QSOs share one.
QsoId new_qso_id();
// 32 lower-case hex digits, two a byte.
std::string id_text(const QsoId& id);

struct QsoIdentity {
  QsoId id{};
  std::optional<std::chrono::sys_seconds> stored_at;
  std::optional<int64_t> frequency_hz;
  bool operator==(const QsoIdentity&) const = default;
};

// What the side file knows of one record.
struct IdentityEntry {
  QsoIdentity identity;
  uint32_t fingerprint = 0;  // of the record's bytes as the log holds them
  uint32_t earlier = 0;      // of the bytes it replaced when last rewritten, else the same
  bool operator==(const IdentityEntry&) const = default;
};

uint32_t record_fingerprint(std::span<const uint8_t, kQsoRecordSize> bytes);

// A new entry for a record about to be stored.
IdentityEntry entry_for(const QsoRecord& record, const QsoIdentity& identity);

// The fingerprints of the whole records of a log file; nothing when it cannot be read.
std::optional<std::vector<uint32_t>> log_fingerprints(platform::FileSystem& file_system,
                                                      const std::filesystem::path& log);

// What a side file holds.
struct SideFile {
  // None when it is missing or not one. No more than a full log has records
  // are read, so a huge or sparse file costs no more than a full one.
  std::vector<IdentityEntry> entries;
  // A pipe, a device or a folder of that name, neither read nor to be replaced.
  bool not_a_regular_file = false;
};
SideFile read_side_file(platform::FileSystem& file_system, const std::filesystem::path& side_file);

// The identities of the log's records as the side file gives them, without
// changing either file (a reader beside a running editor).
struct LogIdentities {
  // One per whole record of the log, or none without a side file.
  std::vector<QsoIdentity> identities;
  bool side_file_not_a_regular_file = false;
};
LogIdentities identities_of_log(const platform::Files& files, platform::FileSystem& file_system);

// When an entry written in place must be on the disk: before the call
// returns, or when the system writes it (a crash of the machine may lose it).
enum class EntrySync : uint8_t { now, later };

// The side file of an open log, kept in memory and written as it changes:
// a single entry in place (written and synced), a change of the order as a
// new file renamed over the old one. A write that fails leaves the entries
// right in memory, and the whole file is written again at the next change
// and on close.
class QsoIdentities {
 public:
  QsoIdentities(const platform::Files& files, platform::FileSystem& file_system)
      : files_(files), file_system_(file_system) {}

  // Matches the side file to the log on the disk; a work file left over is
  // removed. A side file that was not in step is written again at the first
  // change, or on close. False, with nothing read or written, when the side
  // file's name is no regular file.
  [[nodiscard]] bool open();
  // Whether the side file's name is no regular file, which open refuses.
  bool is_refused() const;
  // Writes the whole file once more when it is not in step.
  void close();

  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  // Null when i is not an entry.
  const QsoIdentity* at(int32_t i) const;
  const IdentityEntry& entry(int32_t i) const { return entries_.at(static_cast<size_t>(i)); }

  void append(const IdentityEntry& entry, EntrySync sync = EntrySync::now);
  void rewrite(int32_t i, const IdentityEntry& entry);
  // The entry takes index i; the later ones move one place toward the end.
  void insert(int32_t i, const IdentityEntry& entry);
  void remove(int32_t i);
  void clear();

 private:
  bool write_entry(int32_t i, EntrySync sync = EntrySync::now);
  // The whole file as a work file renamed over the side file.
  bool write_all();

  const platform::Files& files_;
  platform::FileSystem& file_system_;
  platform::FileHandle file_;
  std::vector<IdentityEntry> entries_;
  bool open_ = false;
  bool in_step_ = false;  // the file holds entries_
};

}  // namespace contest
