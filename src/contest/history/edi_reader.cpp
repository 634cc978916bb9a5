#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/letter_case.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

constexpr size_t kQsoFields = 10;  // the locator is the tenth
constexpr size_t kDateField = 0, kCallField = 2, kLocatorField = 9;
constexpr size_t kDateDigits = 6;
constexpr std::string_view kBandKey = "PBAND=";

void read_qso(size_t number, std::string_view line, const std::string& band, ImportedFile& file) {
  const auto fields = split_line(line, ";", true);
  if (fields.size() < kQsoFields) {
    file.unread.push_back({number, "fewer than 10 fields"});
    return;
  }
  const auto date =
      fields[kDateField].size() == kDateDigits ? read_date(fields[kDateField]) : std::nullopt;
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
}

}  // namespace

ImportedFile read_edi_calls(std::string_view text) {
  ImportedFile file;
  file.source = HistorySource::edi;
  std::string band;
  bool in_qsos = false;
  // Lines before the first section (a mail header) and blank ones say nothing.
  for_each_line_within(text, file, [&](size_t number, std::string_view line) {
    line = platform::trimmed(line);
    const std::string upper = platform::upper_cased(std::string(line.substr(0, kBandKey.size())));
    if (line.starts_with('[')) {
      in_qsos = platform::upper_cased(std::string(line)).starts_with("[QSORECORDS");
    } else if (!in_qsos && upper == kBandKey) {
      band = history_band_named(line.substr(kBandKey.size()));
    } else if (in_qsos && !line.empty()) {
      read_qso(number, line, band, file);
    }
  });
  return file;
}

}  // namespace contest
