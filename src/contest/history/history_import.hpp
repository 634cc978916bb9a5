#pragma once

// What a file given to `zepran history import` teaches, read by the reader
// of its kind. Readers take the file's bytes and never fail: a line that
// cannot be read is counted and named, and the rest is read.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "contest/history/history_entry.hpp"
#include "contest/log/qso_dates.hpp"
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

// The longest line a reader reads; a longer one is named, not read.
inline constexpr size_t kLongestImportedLine = 4096;

// The text after a UTF-8 byte-order mark, when it begins with one.
std::string_view without_byte_order_mark(std::string_view text);

// The kind of a text file, by the first line that marks one, as readers
// tell it: blank lines, a mail header, comments and a byte-order mark
// before it are passed over. EDI ([REG1TEST or [REGITEST), Cabrillo
// (START-OF-LOG:), ADX (<?xml or <ADX), ADIF (a <EOH>, or a field <CALL:...>
// without a header), a call table (a !!Order!! line), else a call list.
HistorySource text_kind(std::string_view text);

// Reads a text file of its kind; file_date dates the entries of a file that
// gives none (the day it was last changed).
ImportedFile read_history_text(std::string_view text, std::chrono::year_month_day file_date);

// Lines of CALL [NAME] WWL [WWL] [YYYYMMDD] [BANDLETTERS], separated by
// blanks, commas or semicolons (a headerless call table's body is one);
// #, ; and // begin comments.
ImportedFile read_call_list(std::string_view text, std::chrono::year_month_day file_date);
// Comma- or semicolon-separated values after a "!!Order!!,Call,..." line
// naming the columns; the locator is in Loc1, Grid, Locator, WWL or Gridsquare.
ImportedFile read_call_table(std::string_view text, std::chrono::year_month_day file_date);
ImportedFile read_edi_calls(std::string_view text);
// ADIF, with a header or without (a file whose first character is "<").
ImportedFile read_adif_calls(std::string_view text);
// ADX, ADIF's XML form.
ImportedFile read_adx_calls(std::string_view text);
// Each QSO line read by the positions of its contest's template.
ImportedFile read_cabrillo_calls(std::string_view text);

// A log's records taken in file order, dated by the log's date rule from
// the date of its first QSO.
class LogCalls {
 public:
  explicit LogCalls(std::chrono::year_month_day first_date);
  void add(const QsoView& qso);
  ImportedFile take() && { return std::move(file_); }

 private:
  ImportedFile file_;
  QsoClock clock_;
  size_t records_ = 0;
};

// What a stored QSO teaches, on its date: nothing without a call the
// history keeps (the plain call the files write: sm5åäö is SM5AAO) or a
// locator of 4 or 6 characters that decodes. The editor and the import of a
// log learn by it alike.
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

// The lines of a text as for_each_line gives them, a line longer than
// kLongestImportedLine named in the file as not read instead.
template <typename Each>
void for_each_line_within(std::string_view text, ImportedFile& file, Each each) {
  for_each_line(text, [&](size_t number, std::string_view line) {
    if (line.size() > kLongestImportedLine) {
      file.unread.push_back(
          {number, "longer than " + std::to_string(kLongestImportedLine) + " bytes"});
      return;
    }
    each(number, line);
  });
}

// The parts of a line between any of the separators, each trimmed, empty
// ones dropped when `keep_empty` is false.
std::vector<std::string_view> split_line(std::string_view line, std::string_view separators,
                                         bool keep_empty);

}  // namespace contest
