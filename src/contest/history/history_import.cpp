#include "contest/history/history_import.hpp"

#include <array>
#include <optional>

#include "contest/log/calls.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/letter_case.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How far into a file its kind is looked for: past a mail header.
constexpr size_t kLookedForKind = 16384;

struct KindMark {
  std::string_view mark;
  HistorySource kind;
};

// Marks that open a line of the format, in capitals.
constexpr std::array<KindMark, 6> kOpeningMarks = {{
    {"[REG1TEST", HistorySource::edi},
    {"[REGITEST", HistorySource::edi},
    {"START-OF-LOG:", HistorySource::cabrillo},
    {"<?XML", HistorySource::adx},
    {"<ADX", HistorySource::adx},
    {"!!ORDER!!", HistorySource::call_table},
}};
// Marks of ADIF anywhere in a line: its header's end, or a record's call.
constexpr std::array<std::string_view, 2> kAdifMarks = {"<EOH>", "<CALL:"};

std::optional<HistorySource> kind_marked_by(std::string_view line) {
  const std::string upper = platform::upper_cased(std::string(platform::trimmed(line)));
  for (const auto& [mark, kind] : kOpeningMarks) {
    if (upper.starts_with(mark)) return kind;
  }
  for (const auto mark : kAdifMarks) {
    if (upper.find(mark) != std::string::npos) return HistorySource::adif;
  }
  return std::nullopt;
}

}  // namespace

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

HistorySource text_kind(std::string_view text) {
  std::optional<HistorySource> kind;
  for_each_line(without_byte_order_mark(text).substr(0, kLookedForKind),
                [&kind](size_t, std::string_view line) {
                  if (!kind) kind = kind_marked_by(line);
                });
  return kind.value_or(HistorySource::call_list);
}

ImportedFile read_history_text(std::string_view bytes, std::chrono::year_month_day file_date) {
  const std::string_view text = without_byte_order_mark(bytes);
  switch (text_kind(bytes)) {
    case HistorySource::edi:
      return read_edi_calls(text);
    case HistorySource::cabrillo:
      return read_cabrillo_calls(text);
    case HistorySource::adif:
      return read_adif_calls(text);
    case HistorySource::adx:
      return read_adx_calls(text);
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
    const std::string_view part = platform::trimmed(line.substr(start, end - start));
    if (keep_empty || !part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<HistoryEntry> learned_from(const QsoView& qso, std::chrono::year_month_day date) {
  const auto call = history_call(plain_call(qso.call_sign));
  const auto locator = history_locator(qso.locator);
  if (!call || !locator) return std::nullopt;
  return HistoryEntry{*call, *locator, date, history_band(qso.band_mhz)};
}

LogCalls::LogCalls(std::chrono::year_month_day first_date) : clock_(first_date) {
  file_.source = HistorySource::log_folder;
}

void LogCalls::add(const QsoView& qso) {
  ++records_;
  const auto minutes = minutes_of_day(qso.time_gmt);
  const auto date = std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(clock_.place(minutes.value_or(0))));
  if (qso.call_sign.empty()) return;
  if (const auto entry = learned_from(qso, date)) {
    file_.entries.push_back(*entry);
  } else if (!history_call(plain_call(qso.call_sign))) {
    file_.unread.push_back({records_, "no call: " + std::string(qso.call_sign)});
  } else {
    ++file_.without_locator;
  }
}

}  // namespace contest
