#pragma once

// What the call history knows: a call heard from a locator, on a day, on a band.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace contest {

struct HistoryEntry {
  std::string call;     // as logged, upper case: SM5ABC/P
  std::string locator;  // upper case, 4 or 6 characters that decode
  std::chrono::year_month_day date;
  std::string band;  // the amateur band's ADIF name (2m), its MHz, or the letters a file gave
  bool operator==(const HistoryEntry&) const = default;
};

// Where entries came from; the history counts them by source.
enum class HistorySource { editor, log_folder, edi, adif, cabrillo, call_list, call_table, adx };

std::string_view source_name(HistorySource source);
std::optional<HistorySource> source_named(std::string_view name);

// The band of a log's MHz as the history keeps it: the amateur band's ADIF
// name, or the MHz for a value that is no amateur band.
std::string history_band(int band_mhz);

// The band a file names as the history keeps it: the amateur band's ADIF
// name (2m for 144, 145 MHz or 144.300), the ADIF name of a band above the
// log's (4mm for 76G); empty when it names none.
std::string history_band_named(std::string_view name);

// A call the history keeps, upper-cased, by the calls' rule
// (is_well_formed_call); nothing for any other text.
std::optional<std::string> history_call(std::string_view text);

// A locator the history keeps, upper-cased: 4 or 6 characters that decode;
// nothing for any other text.
std::optional<std::string> history_locator(std::string_view text);

}  // namespace contest
