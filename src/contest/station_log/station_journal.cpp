#include "contest/station_log/station_journal.hpp"

#include <charconv>
#include <set>
#include <string_view>

#include "contest/station_log/station_names.hpp"
#include "station/program_files.hpp"

namespace contest {
namespace {

constexpr std::string_view kHeader = "ZEPRNET1\n";
constexpr long kReadBlock = 1 << 16;

// The next blank-ended word of the line, taken off it.
std::string_view next_word(std::string_view& line) {
  const size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return word;
}

bool read_number(std::string_view text, uint64_t& number) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  return fault == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<StationEntry> entry_of(std::string_view key, std::string_view value) {
  const auto id = id_of_key(key);
  if (!id) return std::nullopt;
  return read_value_line(*id, value);
}

class Reader {
 public:
  explicit Reader(JournalContents& contents) : contents_(contents) {}

  void line(std::string_view line) {
    const std::string_view kind = next_word(line);
    uint64_t number = 0;
    uint64_t revision = 0;
    if (kind == "out") {
      const std::string_view number_text = next_word(line);
      const std::string_view key = next_word(line);
      const std::string_view revision_text = next_word(line);
      const auto entry = entry_of(key, line);
      if (!entry || !read_number(number_text, number) || !read_number(revision_text, revision)) {
        return;
      }
      written_[number] = {number, *entry, revision};
      pending_.insert(number);
      contents_.last_number = std::max(contents_.last_number, number);
    } else if (kind == "ack") {
      if (read_number(next_word(line), number)) pending_.erase(number);
    } else if (kind == "undo") {
      if (read_number(next_word(line), number)) {
        pending_.erase(number);
        written_.erase(number);
      }
    } else if (kind == "got") {
      const std::string_view revision_text = next_word(line);
      const std::string_view key = next_word(line);
      const auto entry = entry_of(key, line);
      if (entry && read_number(revision_text, revision)) {
        contents_.received[entry->id] = {revision, *entry};
      }
    } else if (kind == "epoch") {
      contents_.epoch = line;
    } else if (kind == "unclaimed") {
      if (const auto id = id_of_key(line)) contents_.unclaimed.insert(*id);
    }
  }

  void finish() {
    for (auto& [number, write] : written_) {
      if (pending_.contains(number)) contents_.unacknowledged.push_back(write);
      contents_.written.push_back(std::move(write));
    }
  }

 private:
  JournalContents& contents_;
  std::map<uint64_t, OutboxWrite> written_;
  std::set<uint64_t> pending_;
};

// The whole lines of the file and the bytes they take; nothing when it cannot be read or is not
// one.
std::optional<std::pair<JournalContents, long>> read_lines(const platform::FileHandle& file) {
  const long size = file.size_in_bytes();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  for (long at = 0; at < size; at += kReadBlock) {
    const long wanted = std::min(kReadBlock, size - at);
    if (!file.read_at(
            at, {reinterpret_cast<uint8_t*>(text.data() + at), static_cast<size_t>(wanted)})) {
      return std::nullopt;
    }
  }
  if (!text.starts_with(kHeader)) return std::nullopt;
  JournalContents contents;
  Reader reader(contents);
  size_t whole = kHeader.size();
  for (size_t end; (end = text.find('\n', whole)) != std::string::npos; whole = end + 1) {
    reader.line(std::string_view(text).substr(whole, end - whole));
  }
  reader.finish();
  return std::pair{std::move(contents), static_cast<long>(whole)};
}

}  // namespace

std::optional<JournalContents> read_station_journal(const platform::Files& files,
                                                    platform::FileSystem& file_system) {
  const auto file = platform::FileHandle::open_for_reading(
      file_system, files.path_of(station::kStationJournalName));
  if (!file.is_open()) return std::nullopt;
  auto read = read_lines(file);
  if (!read) return std::nullopt;
  return std::move(read->first);
}

bool StationJournal::create() {
  const auto path = files_.path_of(station::kStationJournalName);
  file_ = platform::FileHandle::create_new(file_system_, path);
  size_ = 0;
  if (!file_.is_open() || !append(std::string(kHeader)) || !file_.sync_data()) {
    file_.close();
    return false;
  }
  file_system_.sync_directory(path.parent_path());
  return true;
}

std::optional<JournalContents> StationJournal::open() {
  file_ = platform::FileHandle::open_existing(file_system_,
                                              files_.path_of(station::kStationJournalName));
  if (!file_.is_open()) {
    if (!create()) return std::nullopt;
    return JournalContents{};
  }
  auto read = read_lines(file_);
  if (!read) {
    // Not this file, or not readable: left as it is, and the station log is off.
    file_.close();
    return std::nullopt;
  }
  const long size = file_.size_in_bytes();
  size_ = read->second;
  if (size_ != size) file_.truncate(size_);
  return std::move(read->first);
}

bool StationJournal::append(const std::string& line) {
  if (!file_.is_open()) return false;
  const std::span bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  if (!file_.write_at(size_, bytes)) {
    // A part written is cut off, so that the next line starts clean.
    file_.truncate(size_);
    return false;
  }
  size_ += static_cast<long>(line.size());
  return true;
}

bool StationJournal::write_change(const OutboxWrite& write) {
  const long before = size_;
  if (!append("out " + std::to_string(write.number) + " " + qso_key(write.entry.id) + " " +
              std::to_string(write.seen_revision) + " " + value_line(write.entry) + "\n")) {
    return false;
  }
  if (file_.sync_data()) return true;
  // The log is not changed after this, so neither may the outbox be.
  size_ = before;
  file_.truncate(size_);
  file_.sync_data();
  return false;
}

void StationJournal::acknowledge(uint64_t number, uint64_t revision) {
  append("ack " + std::to_string(number) + " " + std::to_string(revision) + "\n");
}

void StationJournal::withdraw(uint64_t number) {
  append("undo " + std::to_string(number) + "\n");
  file_.sync_data();
}

void StationJournal::receive(const ReceivedValue& value) {
  append("got " + std::to_string(value.revision) + " " + qso_key(value.entry.id) + " " +
         value_line(value.entry) + "\n");
}

void StationJournal::see_epoch(const std::string& epoch) {
  append("epoch " + epoch + "\n");
}

void StationJournal::mark_unclaimed(const QsoId& id) {
  append("unclaimed " + qso_key(id) + "\n");
}

}  // namespace contest
