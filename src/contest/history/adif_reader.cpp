#include <charconv>

#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kGridCharacters = 6;  // of GRIDSQUARE's 8, the sub-square is enough

struct AdifRecord {
  size_t line = 1;  // where it begins
  std::string call, grid, date, band, frequency;
  bool damaged = false;
};

void learn_record(const AdifRecord& record, ImportedFile& file) {
  if (record.damaged) {
    file.unread.push_back({record.line, "a field whose length runs past the file"});
    return;
  }
  const auto call = history_call(record.call);
  const auto date = record.date.size() == 8 ? read_date(record.date) : std::nullopt;
  if (!call || !date) {
    file.unread.push_back({record.line, call ? "no date" : "no call"});
    return;
  }
  if (record.grid.empty()) {
    ++file.without_locator;
    return;
  }
  const auto locator =
      history_locator(record.grid.substr(0, std::min(record.grid.size(), kGridCharacters)));
  if (!locator) {
    file.unread.push_back({record.line, "no locator"});
    return;
  }
  std::string band = band_named(record.band);
  if (band.empty() && !record.frequency.empty()) band = band_named(record.frequency + " MHz");
  file.entries.push_back({*call, *locator, *date, band});
}

}  // namespace

ImportedFile read_adif_calls(std::string_view text) {
  ImportedFile file;
  file.source = HistorySource::adif;
  size_t line = 1;
  size_t at = 0;
  // A file that does not begin with a field has a header, ended by <EOH>.
  const bool header = !text.starts_with('<');
  bool in_header = header;
  AdifRecord record;
  bool started = false;
  const auto count_lines = [&](size_t to) {
    for (; at < to && at < text.size(); ++at) line += text[at] == '\n';
  };
  for (;;) {
    const size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    count_lines(open);
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    const std::string tag =
        platform::upper_cased(std::string(text.substr(open + 1, close - open - 1)));
    at = close + 1;
    const auto parts = split_line(tag, ":", true);
    const std::string_view name = parts.empty() ? std::string_view() : parts[0];
    if (name == "EOH") {
      in_header = false;
      record = {};
      started = false;
      continue;
    }
    if (name == "EOR") {
      if (!in_header && started) learn_record(record, file);
      record = {};
      started = false;
      continue;
    }
    size_t length = 0;
    if (parts.size() < 2 ||
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), length).ec !=
            std::errc()) {
      continue;  // no field: text between fields
    }
    if (!started) {
      record.line = line;
      started = true;
    }
    if (length > text.size() - at) {
      record.damaged = true;
      break;
    }
    const std::string value(text.substr(at, length));
    count_lines(at + length);
    if (in_header) continue;
    if (name == "CALL") record.call = value;
    if (name == "GRIDSQUARE") record.grid = value;
    if (name == "QSO_DATE") record.date = value;
    if (name == "BAND") record.band = value;
    if (name == "FREQ") record.frequency = value;
  }
  if (started && record.damaged && !in_header) learn_record(record, file);
  return file;
}

}  // namespace contest
