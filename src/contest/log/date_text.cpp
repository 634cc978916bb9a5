#include "contest/log/date_text.hpp"

#include <string_view>

namespace contest {
namespace {

using std::chrono::sys_seconds;

// The pattern with each run of Y, M, D (year, month, day), h, m or s (hour,
// minute, second) replaced by the last digits of that field, as many as the
// run is long; other characters stay.
std::string formatted(sys_seconds time, std::string_view pattern) {
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(time - day);
  const auto value = [&](char field) -> long {
    switch (field) {
      case 'Y':
        return static_cast<int>(date.year());
      case 'M':
        return static_cast<unsigned>(date.month());
      case 'D':
        return static_cast<unsigned>(date.day());
      case 'h':
        return clock.hours().count();
      case 'm':
        return clock.minutes().count();
      case 's':
        return clock.seconds().count();
      default:
        return -1;
    }
  };
  std::string text(pattern);
  for (size_t end = text.size(); end > 0;) {
    const char field = pattern[end - 1];
    long digits = value(field);
    if (digits < 0) {
      --end;
      continue;
    }
    for (; end > 0 && pattern[end - 1] == field; digits /= 10) {
      text[--end] = static_cast<char>('0' + digits % 10);
    }
  }
  return text;
}

}  // namespace

std::string iso_date(std::chrono::year_month_day date) {
  return formatted(std::chrono::sys_days(date), "YYYY-MM-DD");
}

std::string iso_date(QsoTime time) {
  return formatted(time, "YYYY-MM-DD");
}

std::string date_digits(QsoTime time) {
  return formatted(time, "YYYYMMDD");
}

std::string hhmm(QsoTime time) {
  return formatted(time, "hhmm");
}

std::string timestamp(sys_seconds time) {
  return formatted(time, "YYYYMMDD hhmmss");
}

std::string iso_date_time(QsoTime time) {
  return formatted(time, "YYYY-MM-DD hh:mm:ss");
}

}  // namespace contest
