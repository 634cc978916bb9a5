#include <algorithm>
#include <optional>

#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

constexpr std::string_view kSeparators = " \t,;";
constexpr size_t kMostLocators = 2;
constexpr size_t kDateDigits = 8;

bool is_comment(std::string_view line) {
  return line.starts_with('#') || line.starts_with(';') || line.starts_with("//");
}

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool all_letters(std::string_view text) {
  return std::ranges::all_of(text, is_letter);
}

bool has_digit(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// What a line holds after its call.
struct ListFields {
  std::vector<std::string> locators;
  std::optional<std::chrono::year_month_day> date;
  std::string bands;
  std::string_view fault;  // why the line is not read; empty when it is
};

// The words from `next` on: the locators, then the date and the band
// letters, each if given.
void read_locators_and_after(std::span<const std::string_view> words, size_t next,
                             ListFields& fields) {
  for (; next < words.size() && fields.locators.size() < kMostLocators; ++next) {
    const auto locator = history_locator(words[next]);
    if (!locator) break;
    fields.locators.push_back(*locator);
  }
  if (fields.locators.empty()) {
    if (next < words.size()) fields.fault = "no locator";
    return;
  }
  if (next < words.size() && words[next].size() == kDateDigits) {
    fields.date = read_date(words[next++]);
    if (!fields.date) {
      fields.fault = "no date";
      return;
    }
  }
  if (next < words.size() && all_letters(words[next])) fields.bands = words[next++];
  if (next < words.size()) fields.fault = "more than a call list line holds";
}

ListFields fields_after_call(std::span<const std::string_view> words) {
  ListFields fields;
  // A name, of words without digits, may stand before the locators.
  size_t next = 0;
  while (next < words.size() && !history_locator(words[next]) && !has_digit(words[next])) ++next;
  read_locators_and_after(words, next, fields);
  return fields;
}

}  // namespace

ImportedFile read_call_list(std::string_view text, std::chrono::year_month_day file_date) {
  ImportedFile file;
  file.source = HistorySource::call_list;
  for_each_line_within(text, file, [&](size_t number, std::string_view line) {
    line = platform::trimmed(line);
    if (line.empty() || is_comment(line)) return;
    const auto words = split_line(line, kSeparators, false);
    if (words.empty()) return;
    const auto call = history_call(words.front());
    if (!call) {
      file.unread.push_back({number, "no call"});
      return;
    }
    const ListFields fields = fields_after_call(std::span(words).subspan(1));
    if (!fields.fault.empty()) {
      file.unread.push_back({number, std::string(fields.fault)});
      return;
    }
    if (fields.locators.empty()) ++file.without_locator;
    for (const auto& locator : fields.locators) {
      file.entries.push_back({*call, locator, fields.date.value_or(file_date), fields.bands});
    }
  });
  return file;
}

}  // namespace contest
