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
enum class HistorySource { editor, log_folder, edi, adif, cabrillo, call_list, call_table };

std::string_view source_name(HistorySource source);
std::optional<HistorySource> source_named(std::string_view name);

// The band of a log's MHz as the history keeps it: the amateur band's ADIF
// name, or the MHz for a value that is no amateur band.
std::string history_band(int band_mhz);

inline constexpr size_t kLongestHistoryCall = 15;

// A call the history keeps, upper-cased: letters, digits and strokes, at
// least one letter and one digit, 3 to 15 characters; nothing for any other text.
std::optional<std::string> history_call(std::string_view text);

// A locator the history keeps, upper-cased: 4 or 6 characters that decode;
// nothing for any other text.
std::optional<std::string> history_locator(std::string_view text);

}  // namespace contest
