#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"

namespace contest {
namespace {

constexpr size_t kQsoFields = 10;  // the locator is the tenth
constexpr size_t kDateField = 0, kCallField = 2, kLocatorField = 9;

}  // namespace

ImportedFile read_edi_calls(std::string_view text) {
  ImportedFile file;
  file.source = HistorySource::edi;
  std::string band;
  bool in_qsos = false;
  for_each_line(text, [&](size_t number, std::string_view line) {
    if (line.starts_with('[')) {
      in_qsos = line.starts_with("[QSORecords");
      return;
    }
    if (!in_qsos) {
      if (line.starts_with("PBand=")) band = band_named(line.substr(6));
      return;
    }
    if (line.empty()) return;
    const auto fields = split_line(line, ";", true);
    if (fields.size() < kQsoFields) {
      file.unread.push_back({number, "fewer than 10 fields"});
      return;
    }
    const auto date = fields[kDateField].size() == 6 ? read_date(fields[kDateField]) : std::nullopt;
    const auto call = history_call(fields[kCallField]);
    if (!date || !call) {
      file.unread.push_back({number, date ? "no call" : "no date"});
      return;
    }
    if (fields[kLocatorField].empty()) {
      ++file.without_locator;
      return;
    }
    const auto locator = history_locator(fields[kLocatorField]);
    if (!locator) {
      file.unread.push_back({number, "no locator"});
      return;
    }
    file.entries.push_back({*call, *locator, *date, band});
  });
  return file;
}

}  // namespace contest
