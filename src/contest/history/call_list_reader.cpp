#include <algorithm>

#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"

namespace contest {
namespace {

bool is_comment(std::string_view line) {
  return line.starts_with('#') || line.starts_with(';') || line.starts_with("//");
}

bool all_letters(std::string_view text) {
  return std::ranges::all_of(
      text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

ImportedFile read_call_list(std::string_view text, std::chrono::year_month_day file_date) {
  ImportedFile file;
  file.source = HistorySource::call_list;
  for_each_line(text, [&](size_t number, std::string_view line) {
    const auto words = split_line(line, " \t", false);
    if (words.empty() || is_comment(words.front())) return;
    const auto call = history_call(words[0]);
    if (!call) {
      file.unread.push_back({number, "no call"});
      return;
    }
    // One or two locators, then the date and the band letters, each if given.
    std::vector<std::string> locators;
    size_t next = 1;
    while (next < words.size() && locators.size() < 2) {
      const auto locator = history_locator(words[next]);
      if (!locator) break;
      locators.push_back(*locator);
      ++next;
    }
    if (locators.empty()) {
      if (next < words.size()) {
        file.unread.push_back({number, "no locator"});
      } else {
        ++file.without_locator;
      }
      return;
    }
    std::chrono::year_month_day date = file_date;
    if (next < words.size() && words[next].size() == 8) {
      const auto read = read_date(words[next]);
      if (!read) {
        file.unread.push_back({number, "no date"});
        return;
      }
      date = *read;
      ++next;
    }
    std::string bands;
    if (next < words.size() && all_letters(words[next])) bands = words[next++];
    if (next < words.size()) {
      file.unread.push_back({number, "more than a call list line holds"});
      return;
    }
    for (const auto& locator : locators) file.entries.push_back({*call, locator, date, bands});
  });
  return file;
}

}  // namespace contest
