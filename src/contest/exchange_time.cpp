#include "contest/exchange_time.hpp"

#include <chrono>
#include <cstdio>

namespace contest {
namespace {

std::chrono::year_month_day date_of(QsoTime time) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time));
}

}  // namespace

std::string date_digits(QsoTime time) {
  const auto date = date_of(time);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string iso_date(QsoTime time) {
  return iso_date(date_of(time));
}

std::string hhmm(QsoTime time) {
  const auto minutes = (time - std::chrono::floor<std::chrono::days>(time)).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

}  // namespace contest
