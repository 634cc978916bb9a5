#pragma once

// The call history: what the operator's logs and the files given to it tell
// of calls and their locators, in one SQLite database that outlives a
// contest. Every statement is prepared and takes its values bound. A
// database that cannot be used costs nothing but the history: each call
// then does nothing and fault() says why.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/history/history_entry.hpp"

struct sqlite3;

namespace contest {

enum class HistoryFault {
  none,
  no_folder,  // its folder cannot be made
  locked,     // another program holds it
  read_only,  // it can be read but not written: nothing is learned
  corrupt,    // no database, or a damaged one
  foreign,    // a database of some other program
  failed,     // any other failure of the database
};

// The fault in a few words, for the command line: "locked by another program".
std::string_view fault_text(HistoryFault fault);

struct StoredEntry {
  HistoryEntry entry;
  HistorySource source = HistorySource::editor;
  int64_t order = 0;  // of learning
};

struct SourceCount {
  HistorySource source = HistorySource::editor;
  int64_t entries = 0;
  int64_t calls = 0;  // distinct base calls
  bool operator==(const SourceCount&) const = default;
};

struct HistoryCounts {
  int64_t entries = 0;
  int64_t calls = 0;                 // distinct base calls
  std::vector<SourceCount> sources;  // by the name of the source
  bool operator==(const HistoryCounts&) const = default;
};

class CallHistory {
 public:
  // Opens the file; read-only when it cannot be written. A missing file is
  // an empty history, made (its folder for this user alone) when the first
  // entry is learned. Two programs share one file (write-ahead log).
  explicit CallHistory(const std::filesystem::path& file);
  ~CallHistory();
  CallHistory(const CallHistory&) = delete;
  CallHistory& operator=(const CallHistory&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Can be read: it was opened, or is not made yet, and has not failed since.
  bool usable() const { return db_ != nullptr || !made_; }
  // Whether the file is there (or was, when the history was opened).
  bool made() const { return made_; }
  HistoryFault fault() const { return fault_; }

  // The entries in one transaction, skipping those already known; the number
  // that were new, or nothing (and nothing learned) on a failure.
  std::optional<int64_t> learn(std::span<const HistoryEntry> entries, HistorySource source);
  // Everything known of the call's base call (SM5ABC/P finds SM5ABC's too).
  std::vector<StoredEntry> entries_of(std::string_view call);
  // Every call once, in order.
  std::vector<std::string> calls();
  HistoryCounts counts();

 private:
  // Opens the file, making it and its folder when missing.
  void open();
  // Opens and checks the database; false with the fault noted and nothing open.
  bool open_database(const std::string& name, int flags);
  bool prepare_schema();
  // Notes the fault of a failed step; a read that fails closes the database.
  void failed(int code, bool reading);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  HistoryFault fault_ = HistoryFault::none;
  bool made_ = false;
};

}  // namespace contest
