#include "contest/station_log/station_entry.hpp"

#include <charconv>
#include <vector>

#include "contest/station_log/station_names.hpp"

namespace contest {
namespace {

constexpr std::string_view kVersion = "ZQSO1";
constexpr std::string_view kLive = "live";
constexpr std::string_view kDeleted = "deleted";
constexpr size_t kFields = 9;

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const size_t blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return fields;
}

template <typename Number>
bool read_number(std::string_view text, Number& number) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  return fault == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::chrono::sys_seconds> stored_moment(const StationEntry& entry) {
  if (entry.stored_at == std::chrono::sys_seconds{}) return std::nullopt;
  return entry.stored_at;
}

std::string value_line(const StationEntry& entry) {
  std::string line(kVersion);
  for (const std::string& field :
       {entry.origin, std::to_string(entry.sequence),
        std::to_string(entry.stored_at.time_since_epoch().count()),
        std::to_string(entry.frequency_hz.value_or(0)), std::to_string(entry.edits), entry.editor,
        std::string(entry.deleted ? kDeleted : kLive), hex_text(entry.bytes)}) {
    line += ' ';
    line += field;
  }
  return line;
}

std::optional<StationEntry> read_value_line(const QsoId& id, std::string_view line) {
  const auto fields = fields_of(line);
  if (fields.size() != kFields || fields[0] != kVersion) return std::nullopt;
  StationEntry entry;
  entry.id = id;
  entry.origin = fields[1];
  entry.editor = fields[6];
  int64_t seconds = 0;
  int64_t hz = 0;
  if (!is_position_name(entry.origin) || !is_position_name(entry.editor) ||
      !read_number(fields[2], entry.sequence) || !read_number(fields[3], seconds) ||
      !read_number(fields[4], hz) || hz < 0 || !read_number(fields[5], entry.edits)) {
    return std::nullopt;
  }
  entry.stored_at = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  if (hz != 0) entry.frequency_hz = hz;
  if (fields[7] != kLive && fields[7] != kDeleted) return std::nullopt;
  entry.deleted = fields[7] == kDeleted;
  if (!read_hex(fields[8], entry.bytes)) return std::nullopt;
  return entry;
}

StationEntry new_station_entry(const QsoIdentity& identity, const QsoRecord& record,
                               std::string_view position, uint64_t sequence) {
  StationEntry entry;
  entry.id = identity.id;
  entry.origin = position;
  entry.sequence = sequence;
  entry.stored_at = identity.stored_at.value_or(std::chrono::sys_seconds{});
  entry.frequency_hz = identity.frequency_hz;
  entry.editor = position;
  entry.bytes = encode_qso(record);
  return entry;
}

StationEntry edited(const StationEntry& entry, const QsoRecord& record, std::string_view position) {
  StationEntry changed = entry;
  changed.bytes = encode_qso(record);
  changed.editor = position;
  ++changed.edits;
  return changed;
}

StationEntry deleted(const StationEntry& entry, std::string_view position) {
  StationEntry gone = entry;
  gone.deleted = true;
  gone.editor = position;
  ++gone.edits;
  return gone;
}

}  // namespace contest
