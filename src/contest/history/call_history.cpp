#include "contest/history/call_history.hpp"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <system_error>

#include "contest/log/calls.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/files/posix_file_system.hpp"

namespace contest {
namespace {

// How long a statement waits for another program's write to end: short, so
// that logging never waits on the history.
constexpr int kBusyMs = 200;
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entry("
    " call TEXT NOT NULL, base TEXT NOT NULL, locator TEXT NOT NULL,"
    " day TEXT NOT NULL, band TEXT NOT NULL, source TEXT NOT NULL,"
    " UNIQUE(call, locator, day, band));"
    "CREATE INDEX IF NOT EXISTS entry_base ON entry(base);";

// One prepared statement; values are bound, never written into the SQL.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ready() const { return statement_ != nullptr; }
  void bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  // SQLITE_ROW, SQLITE_DONE or the failure.
  int step() { return sqlite3_step(statement_); }
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  std::string text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_, column);
    return bytes == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(bytes),
                             static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
  }
  int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

bool run(sqlite3* db, const char* sql, int& code) {
  code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK;
}

// The one number a query gives, or nothing with the failure in code.
std::optional<int64_t> single_number(sqlite3* db, const char* sql, int& code) {
  Statement query(db, sql);
  if (!query.ready()) {
    code = sqlite3_errcode(db);
    return std::nullopt;
  }
  code = query.step();
  if (code != SQLITE_ROW) return std::nullopt;
  return query.integer(0);
}

HistoryFault fault_of(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return HistoryFault::locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return HistoryFault::read_only;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return HistoryFault::corrupt;
    default:
      return HistoryFault::failed;
  }
}

}  // namespace

std::string_view fault_text(HistoryFault fault) {
  switch (fault) {
    case HistoryFault::none:
      return "in order";
    case HistoryFault::no_folder:
      return "its folder cannot be made";
    case HistoryFault::locked:
      return "locked by another program";
    case HistoryFault::read_only:
      return "read-only: nothing is learned";
    case HistoryFault::corrupt:
      return "not a database, or a damaged one";
    case HistoryFault::foreign:
      return "a database of another program";
    case HistoryFault::failed:
      break;
  }
  return "the database failed";
}

CallHistory::CallHistory(const std::filesystem::path& file) : file_(file) {
  std::error_code error;
  // Nothing is made for a history that only reads: a missing one is empty.
  made_ =
      std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
  if (made_) open();
}

void CallHistory::open() {
  const std::filesystem::path& file = file_;
  if (file.has_parent_path() &&
      !platform::PosixFileSystem().make_private_folder(file.parent_path()) &&
      !std::filesystem::exists(file)) {
    fault_ = HistoryFault::no_folder;
    return;
  }
  if (open_database(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
      fault_ != HistoryFault::read_only) {
    return;
  }
  // A file or folder no one may write: read as it stands, without the locks
  // and the shared-memory file that would have to be made beside it.
  std::string uri = "file:";
  std::error_code error;
  for (const char c : std::filesystem::absolute(file, error).string()) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  open_database(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (db_ != nullptr) fault_ = HistoryFault::read_only;
}

bool CallHistory::open_database(const std::string& name, int flags) {
  fault_ = HistoryFault::none;
  const int code = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyMs);
    if ((flags & SQLITE_OPEN_READONLY) != 0) fault_ = HistoryFault::read_only;
    if (prepare_schema()) {
      // The write-ahead log is not synced per transaction: a power cut may
      // cost the last QSOs learned, never the database.
      sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      return true;
    }
  } else {
    fault_ = fault_of(code);
  }
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

CallHistory::~CallHistory() {
  sqlite3_close(db_);
}

bool CallHistory::prepare_schema() {
  int code = SQLITE_OK;
  const auto found = single_number(db_, "PRAGMA user_version", code);
  if (!found) {
    fault_ = fault_of(code);
    return false;
  }
  if (*found == kSchemaVersion) {
    if (fault_ == HistoryFault::none && !run(db_, "PRAGMA journal_mode=WAL", code)) {
      fault_ = fault_of(code);
      return false;
    }
    return true;
  }
  const auto tables = single_number(db_, "SELECT count(*) FROM sqlite_schema", code);
  if (*found != 0 || !tables || *tables != 0) {
    fault_ = tables ? HistoryFault::foreign : fault_of(code);
    return false;
  }
  if (fault_ == HistoryFault::read_only) return false;  // an empty file no one may write
  if (!run(db_, "PRAGMA journal_mode=WAL", code) || !run(db_, "BEGIN IMMEDIATE", code)) {
    fault_ = fault_of(code);
    return false;
  }
  const std::string create =
      std::string(kSchema) + "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
  if (!run(db_, create.c_str(), code) || !run(db_, "COMMIT", code)) {
    fault_ = fault_of(code);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

void CallHistory::failed(int code, bool reading) {
  const HistoryFault fault = fault_of(code);
  if (fault_ == HistoryFault::none || fault == HistoryFault::corrupt) fault_ = fault;
  if (reading && fault != HistoryFault::locked) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

std::optional<int64_t> CallHistory::learn(std::span<const HistoryEntry> entries,
                                          HistorySource source) {
  if (!made_) {
    if (entries.empty()) return 0;
    made_ = true;
    open();
  }
  if (db_ == nullptr) return std::nullopt;
  if (fault_ == HistoryFault::read_only) return std::nullopt;
  int code = SQLITE_OK;
  if (!run(db_, "BEGIN IMMEDIATE", code)) {
    failed(code, false);
    return std::nullopt;
  }
  Statement insert(db_,
                   "INSERT OR IGNORE INTO entry(call, base, locator, day, band, source)"
                   " VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  int64_t added = 0;
  code = insert.ready() ? SQLITE_DONE : sqlite3_errcode(db_);
  for (const auto& entry : entries) {
    if (code != SQLITE_DONE) break;
    insert.bind(1, entry.call);
    insert.bind(2, base_call(entry.call));
    insert.bind(3, entry.locator);
    insert.bind(4, iso_date(entry.date));
    insert.bind(5, entry.band);
    insert.bind(6, source_name(source));
    code = insert.step();
    added += sqlite3_changes(db_);
    insert.reset();
  }
  if (code != SQLITE_DONE || !run(db_, "COMMIT", code)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    failed(code, false);
    return std::nullopt;
  }
  return added;
}

std::vector<StoredEntry> CallHistory::entries_of(std::string_view call) {
  std::vector<StoredEntry> found;
  if (db_ == nullptr) return found;
  Statement select(db_,
                   "SELECT call, locator, day, band, source, rowid FROM entry WHERE base = ?1");
  if (!select.ready()) {
    failed(sqlite3_errcode(db_), true);
    return found;
  }
  select.bind(1, base_call(call));
  int code;
  while ((code = select.step()) == SQLITE_ROW) {
    const auto day = read_date(select.text(2));
    const auto source = source_named(select.text(4));
    if (!day || !source) continue;  // not written by this program
    found.push_back(
        {{select.text(0), select.text(1), *day, select.text(3)}, *source, select.integer(5)});
  }
  if (code != SQLITE_DONE) failed(code, true);
  return found;
}

std::vector<std::string> CallHistory::calls() {
  std::vector<std::string> calls;
  if (db_ == nullptr) return calls;
  // The unique index begins with the call: its order, without a sort.
  Statement select(db_, "SELECT DISTINCT call FROM entry ORDER BY call");
  if (!select.ready()) {
    failed(sqlite3_errcode(db_), true);
    return calls;
  }
  int code;
  while ((code = select.step()) == SQLITE_ROW) calls.push_back(select.text(0));
  if (code != SQLITE_DONE) failed(code, true);
  return calls;
}

HistoryCounts CallHistory::counts() {
  HistoryCounts counts;
  if (db_ == nullptr) return counts;
  int code = SQLITE_OK;
  Statement total(db_, "SELECT count(*), count(DISTINCT base) FROM entry");
  if (!total.ready() || (code = total.step()) != SQLITE_ROW) {
    failed(total.ready() ? code : sqlite3_errcode(db_), true);
    return counts;
  }
  counts.entries = total.integer(0);
  counts.calls = total.integer(1);
  Statement select(db_,
                   "SELECT source, count(*), count(DISTINCT base) FROM entry GROUP BY source"
                   " ORDER BY source");
  if (!select.ready()) {
    failed(sqlite3_errcode(db_), true);
    return counts;
  }
  while ((code = select.step()) == SQLITE_ROW) {
    if (const auto source = source_named(select.text(0))) {
      counts.sources.push_back({*source, select.integer(1), select.integer(2)});
    }
  }
  if (code != SQLITE_DONE) failed(code, true);
  return counts;
}

}  // namespace contest
