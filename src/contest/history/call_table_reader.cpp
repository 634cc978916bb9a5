#include <array>

#include "contest/history/history_import.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr std::string_view kOrder = "!!ORDER!!";
constexpr std::array<std::string_view, 5> kLocatorColumns = {"LOC1", "GRID", "LOCATOR", "WWL",
                                                             "GRIDSQUARE"};

std::string upper(std::string_view text) {
  return platform::upper_cased(std::string(text));
}

}  // namespace

ImportedFile read_call_table(std::string_view text, std::chrono::year_month_day file_date) {
  ImportedFile file;
  file.source = HistorySource::call_table;
  constexpr size_t kNone = std::string_view::npos;
  char separator = ',';
  size_t call_column = kNone, locator_column = kNone;
  bool ordered = false;
  for_each_line(text, [&](size_t number, std::string_view line) {
    if (line.empty() || line.starts_with('#')) return;
    if (upper(line).starts_with(kOrder)) {
      separator = line.size() > kOrder.size() && line[kOrder.size()] == ';' ? ';' : ',';
      const auto names =
          split_line(line.substr(kOrder.size()), std::string_view(&separator, 1), true);
      call_column = locator_column = kNone;
      size_t locator_rank = kLocatorColumns.size();
      // The names follow the order mark; the values start in the first column.
      for (size_t i = 1; i < names.size(); ++i) {
        const std::string name = upper(names[i]);
        if (name == "CALL") call_column = i - 1;
        for (size_t rank = 0; rank < locator_rank; ++rank) {
          if (name == kLocatorColumns[rank]) {
            locator_column = i - 1;
            locator_rank = rank;
          }
        }
      }
      ordered = true;
      return;
    }
    if (!ordered || call_column == kNone) {
      file.unread.push_back({number, "no !!Order!! line with a Call column before it"});
      return;
    }
    const auto values = split_line(line, std::string_view(&separator, 1), true);
    const auto call =
        call_column < values.size() ? history_call(values[call_column]) : std::nullopt;
    if (!call) {
      file.unread.push_back({number, "no call"});
      return;
    }
    const std::string_view locator_text =
        locator_column < values.size() ? values[locator_column] : std::string_view();
    if (locator_text.empty()) {
      ++file.without_locator;
      return;
    }
    const auto locator = history_locator(locator_text);
    if (!locator) {
      file.unread.push_back({number, "no locator"});
      return;
    }
    file.entries.push_back({*call, *locator, file_date, ""});
  });
  return file;
}

}  // namespace contest
