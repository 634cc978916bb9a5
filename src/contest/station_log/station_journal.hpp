#pragma once

// QTHREC.NET beside the log: what this position must not forget of the
// station. Lines of text, each ended by a line feed, appended and never
// rewritten; a last line without its line feed (a crash while it was
// written) does not count and is cut off at the next open.
//
//   ZEPRNET1                                   the first line
//   out <n> <key> <seen revision> <value>      a change of this position, to send
//   ack <n> <revision>                         the server acknowledged change n
//   undo <n>                                   change n did not reach the log
//   got <revision> <key> <value>               a value the station's bucket held
//   epoch <text>                               the bucket this position last saw
//   unclaimed <key>                            the QSO's serial was not claimed from the station
//
// An `out` line is on the disk before the log is changed, so a change of the
// log is never lost to the station, and its id survives a lost QTHREC.QID.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contest/station_log/station_entry.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace contest {

using station::kStationJournalName;

// A change of this position for the station's bucket: an add when the seen
// revision is 0 (create-if-absent), else a compare-and-set on it.
struct OutboxWrite {
  uint64_t number = 0;  // this position's count of its changes, from 1
  StationEntry entry;
  uint64_t seen_revision = 0;
  bool operator==(const OutboxWrite&) const = default;
};

struct ReceivedValue {
  uint64_t revision = 0;
  StationEntry entry;
  bool operator==(const ReceivedValue&) const = default;
};

// What the file holds, as read at its open.
struct JournalContents {
  std::vector<OutboxWrite> unacknowledged;  // in the order written
  std::vector<OutboxWrite> written;         // every change made, acknowledged or not
  std::map<QsoId, ReceivedValue> received;  // the latest of each QSO
  std::string epoch;                        // empty when none was seen
  std::set<QsoId> unclaimed;                // QSOs whose serial no claim made theirs
  uint64_t last_number = 0;
};

// The file as it stands, read without changing it (beside a running
// editor); nothing without one, or for another file of the name.
std::optional<JournalContents> read_station_journal(const platform::Files& files,
                                                    platform::FileSystem& file_system);

class StationJournal {
 public:
  StationJournal(const platform::Files& files, platform::FileSystem& file_system)
      : files_(files), file_system_(file_system) {}

  // Opens the file, or creates it; nothing when it can be neither.
  std::optional<JournalContents> open();
  bool is_open() const { return file_.is_open(); }

  // Written and synced: true once it is on the disk.
  [[nodiscard]] bool write_change(const OutboxWrite& write);
  // Written, not synced: one lost to a crash is sent again, which is safe.
  void acknowledge(uint64_t number, uint64_t revision);
  // Change n, written, did not reach the log after all.
  void withdraw(uint64_t number);
  void receive(const ReceivedValue& value);
  void see_epoch(const std::string& epoch);
  // Written, not synced: one lost to a crash loses a warning, nothing of the log.
  void mark_unclaimed(const QsoId& id);

 private:
  bool append(const std::string& line);
  bool create();

  const platform::Files& files_;
  platform::FileSystem& file_system_;
  platform::FileHandle file_;
  long size_ = 0;
};

}  // namespace contest
