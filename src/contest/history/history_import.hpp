#pragma once

// What a file given to `zepran history import` teaches, read by the reader
// of its kind. Readers take the file's bytes and never fail: a line that
// cannot be read is counted and named, and the rest is read.

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/history/history_entry.hpp"
#include "contest/log/qso_record.hpp"

namespace contest {

struct UnreadLine {
  size_t line = 0;  // from 1; for a log, the record's number
  std::string reason;
  bool operator==(const UnreadLine&) const = default;
};

struct ImportedFile {
  HistorySource source = HistorySource::call_list;
  std::vector<HistoryEntry> entries;
  std::vector<UnreadLine> unread;
  size_t without_locator = 0;  // QSOs or lines that name no locator: nothing to learn
};

// The kind of a text file, by its first lines: EDI ([REG1TEST), Cabrillo
// (START-OF-LOG:), ADIF (a <EOH> or a field <CALL:...>), a call table (a
// !!Order!! line), else a call list.
HistorySource text_kind(std::string_view text);

// Reads a text file of its kind; file_date dates the entries of a file that
// gives none (the day it was last changed).
ImportedFile read_history_text(std::string_view text, std::chrono::year_month_day file_date);

// Lines of CALL WWL [WWL] [YYYYMMDD] [BANDLETTERS], blanks between;
// #, ; and // begin comments.
ImportedFile read_call_list(std::string_view text, std::chrono::year_month_day file_date);
// Comma- or semicolon-separated values after a "!!Order!!,Call,..." line
// naming the columns; the locator is in Loc1, Grid, Locator, WWL or Gridsquare.
ImportedFile read_call_table(std::string_view text, std::chrono::year_month_day file_date);
ImportedFile read_edi_calls(std::string_view text);
ImportedFile read_adif_calls(std::string_view text);
ImportedFile read_cabrillo_calls(std::string_view text);

// A log's records in file order, dated by the log's date rule from the date
// of its first QSO.
ImportedFile read_log_calls(std::span<const QsoView> records,
                            std::chrono::year_month_day first_date);

// What a stored QSO teaches, on its date: nothing without a call the
// history keeps or a locator of 4 or 6 characters that decodes.
std::optional<HistoryEntry> learned_from(const QsoView& qso, std::chrono::year_month_day date);

// The lines of a text, without their CR LF or LF, numbered from 1.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(++number, line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The parts of a line between any of the separators, empty ones dropped
// when `keep_empty` is false.
std::vector<std::string_view> split_line(std::string_view line, std::string_view separators,
                                         bool keep_empty);

// A band as a file names it (2m, 70CM, 144, 1.2G, 1,3 GHz, 14000 kHz for HF
// in Cabrillo), as the history keeps it; empty when it names none.
std::string band_named(std::string_view name);

}  // namespace contest
