#include "contest/log/qso_dates.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/trimmed.hpp"

namespace contest {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

constexpr hours kLateInsert{6};
// The years an exchange file takes: ADIF's dates start in 1930.
constexpr std::chrono::year kFirstYear{1930}, kLastYear{2099};

std::chrono::year full_year(int digits, int year) {
  if (digits > 2) return std::chrono::year(year);
  return std::chrono::year(year < 70 ? 2000 + year : 1900 + year);
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::optional<std::chrono::year_month_day> checked(std::chrono::year year, int month, int day) {
  const std::chrono::year_month_day date{year, std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (month < 1 || month > 12 || day < 1 || day > 31 || !date.ok()) return std::nullopt;
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  return date;
}

// 20260905 or 260905.
std::optional<std::chrono::year_month_day> date_of_digits(std::string_view digits) {
  if (digits.size() == 8) {
    return checked(std::chrono::year(number(digits.substr(0, 4))), number(digits.substr(4, 2)),
                   number(digits.substr(6, 2)));
  }
  if (digits.size() == 6) {
    return checked(full_year(2, number(digits.substr(0, 2))), number(digits.substr(2, 2)),
                   number(digits.substr(4, 2)));
  }
  return std::nullopt;
}

std::vector<std::string_view> split_at(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(mark, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// 2026-09-05, or day first: 05.09.2026, 05/09/26, 5-9-2026.
std::optional<std::chrono::year_month_day> date_of_parts(
    const std::vector<std::string_view>& parts) {
  const auto is_number = [](std::string_view part) { return all_digits(part) && part.size() <= 4; };
  if (parts.size() != 3 || !std::ranges::all_of(parts, is_number)) return std::nullopt;
  const std::string_view first = parts[0], second = parts[1], third = parts[2];
  if (first.size() == 4) {
    if (second.size() > 2 || third.size() > 2) return std::nullopt;
    return checked(std::chrono::year(number(first)), number(second), number(third));
  }
  if (first.size() > 2 || second.size() > 2 || third.size() == 1 || third.size() == 3) {
    return std::nullopt;
  }
  return checked(full_year(static_cast<int>(third.size()), number(third)), number(second),
                 number(first));
}

}  // namespace

std::optional<std::chrono::year_month_day> read_date(std::string_view text) {
  text = platform::trimmed(text);
  if (all_digits(text)) return date_of_digits(text);
  const size_t separator = text.find_first_of("-./");
  if (separator == std::string_view::npos) return std::nullopt;
  return date_of_parts(split_at(text, text[separator]));
}

std::optional<int> minutes_of_day(double time_gmt) {
  if (!(time_gmt >= 0) || time_gmt >= 24) return std::nullopt;
  // The two decimals of a six-byte real are no exact binary fraction.
  const long hundredths = std::lround(time_gmt * 100);
  const long hour = hundredths / 100, minute = hundredths % 100;
  if (hour > 23 || minute > 59) return std::nullopt;
  return static_cast<int>(hour * 60 + minute);
}

QsoTime dated_near(int minutes_of_day, std::chrono::sys_seconds stored_at) {
  QsoTime placed = std::chrono::floor<days>(stored_at) + minutes{minutes_of_day};
  if (placed - stored_at > hours{12}) placed -= days{1};
  if (stored_at - placed > hours{12}) placed += days{1};
  return placed;
}

QsoTime QsoClock::place_stored(int minutes_of_day, std::chrono::sys_seconds stored_at) {
  const QsoTime placed = dated_near(minutes_of_day, stored_at);
  if (!latest_ || placed > *latest_) latest_ = placed;
  return placed;
}

QsoTime QsoClock::place(int minutes_of_day) {
  const minutes time{minutes_of_day};
  if (!latest_) {
    latest_ = std::chrono::sys_days(first_date_) + time;
    return *latest_;
  }
  QsoTime placed = std::chrono::floor<days>(*latest_) + time;
  if (placed > *latest_) placed -= days{1};
  if (*latest_ - placed > kLateInsert) placed += days{1};
  if (placed > *latest_) latest_ = placed;
  return placed;
}

}  // namespace contest
