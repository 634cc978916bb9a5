#include "contest/history/history_import.hpp"

#include <cmath>
#include <cstdlib>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The first lines that say something, for telling the kinds apart.
std::string_view opening(std::string_view text) {
  constexpr size_t kLooked = 4096;
  return text.substr(0, kLooked);
}

bool lower_equal(std::string_view a, std::string_view b) {
  return platform::upper_cased(std::string(a)) == platform::upper_cased(std::string(b));
}

}  // namespace

HistorySource text_kind(std::string_view text) {
  const std::string start = platform::upper_cased(std::string(opening(text)));
  const std::string_view first = trimmed(std::string_view(start).substr(0, start.find('\n')));
  if (first.starts_with("[REG1TEST")) return HistorySource::edi;
  if (first.starts_with("START-OF-LOG:")) return HistorySource::cabrillo;
  if (start.find("<EOH>") != std::string::npos || start.find("<CALL:") != std::string::npos) {
    return HistorySource::adif;
  }
  bool table = false;
  for_each_line(start, [&table](size_t, std::string_view line) {
    if (trimmed(line).starts_with("!!ORDER!!")) table = true;
  });
  return table ? HistorySource::call_table : HistorySource::call_list;
}

ImportedFile read_history_text(std::string_view text, std::chrono::year_month_day file_date) {
  switch (text_kind(text)) {
    case HistorySource::edi:
      return read_edi_calls(text);
    case HistorySource::cabrillo:
      return read_cabrillo_calls(text);
    case HistorySource::adif:
      return read_adif_calls(text);
    case HistorySource::call_table:
      return read_call_table(text, file_date);
    default:
      return read_call_list(text, file_date);
  }
}

std::vector<std::string_view> split_line(std::string_view line, std::string_view separators,
                                         bool keep_empty) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find_first_of(separators, start);
    const std::string_view part = trimmed(line.substr(start, end - start));
    if (keep_empty || !part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string band_named(std::string_view name) {
  name = trimmed(name);
  if (name.empty()) return {};
  for (const auto& band : amateur_bands()) {
    if (lower_equal(name, band.adif_name) || lower_equal(name, band.edi_name) ||
        (name.find('G') != std::string_view::npos && lower_equal(name, band.cabrillo_frequency))) {
      return std::string(band.adif_name);
    }
  }
  // A number, of MHz, or of kHz from 1000 up without a unit (Cabrillo's HF).
  std::string number(name);
  for (char& c : number) c = c == ',' ? '.' : c;
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || !(value > 0) || value > 1e9) return {};
  const std::string unit = platform::upper_cased(std::string(trimmed(end)));
  if (unit == "GHZ") {
    value *= 1000;
  } else if (unit == "KHZ" || (unit.empty() && value >= 1000 && value < 1000000)) {
    value /= 1000;
  } else if (unit != "MHZ" && !unit.empty()) {
    return {};
  }
  if (const AmateurBand* band = band_of(static_cast<int>(std::floor(value)))) {
    return std::string(band->adif_name);
  }
  return {};
}

std::optional<HistoryEntry> learned_from(const QsoView& qso, std::chrono::year_month_day date) {
  const auto call = history_call(qso.call_sign);
  const auto locator = history_locator(qso.locator);
  if (!call || !locator) return std::nullopt;
  return HistoryEntry{*call, *locator, date, history_band(qso.band_mhz)};
}

ImportedFile read_log_calls(std::span<const QsoView> records,
                            std::chrono::year_month_day first_date) {
  ImportedFile file;
  file.source = HistorySource::log_folder;
  QsoClock clock(first_date);
  for (size_t i = 0; i < records.size(); ++i) {
    const QsoView& qso = records[i];
    const auto minutes = minutes_of_day(qso.time_gmt);
    const auto date = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(clock.place(minutes.value_or(0))));
    if (qso.call_sign.empty()) continue;
    if (const auto entry = learned_from(qso, date)) {
      file.entries.push_back(*entry);
    } else if (!history_call(qso.call_sign)) {
      file.unread.push_back({i + 1, "no call: " + std::string(qso.call_sign)});
    } else {
      ++file.without_locator;
    }
  }
  return file;
}

}  // namespace contest
