#include "contest/exchange/exchange_time.hpp"

#include <chrono>

namespace contest {
namespace {

std::chrono::year_month_day date_of(QsoTime time) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time));
}

// The value's last `width` digits, with leading zeros.
void put_digits(char* at, int width, int value) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string date_digits(QsoTime time) {
  const auto date = date_of(time);
  std::string text(8, '0');
  put_digits(text.data(), 4, static_cast<int>(date.year()));
  put_digits(text.data() + 4, 2, static_cast<int>(static_cast<unsigned>(date.month())));
  put_digits(text.data() + 6, 2, static_cast<int>(static_cast<unsigned>(date.day())));
  return text;
}

std::string iso_date(QsoTime time) {
  return iso_date(date_of(time));
}

std::string hhmm(QsoTime time) {
  const auto minutes =
      static_cast<int>((time - std::chrono::floor<std::chrono::days>(time)).count());
  std::string text(4, '0');
  put_digits(text.data(), 2, minutes / 60);
  put_digits(text.data() + 2, 2, minutes % 60);
  return text;
}

}  // namespace contest
