#include "geo/number_format.hpp"

#include <charconv>
#include <cmath>

namespace geo {
namespace {

std::string padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Adds one unit in the last place of a string of decimal digits.
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string format_fixed(double value, int width, int decimals) {
  // The shortest decimal form that reads back as value: the digits the
  // operator sees, so a half in them is a half (0.15 is not 0.1499...).
  char buffer[400];  // room for any double in fixed notation
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed);
  const std::string_view shown(buffer, written.ptr - buffer);
  const size_t point = shown.find('.');
  const std::string_view whole = shown.substr(0, point);
  std::string fraction(point == std::string_view::npos ? "" : shown.substr(point + 1));

  const auto kept = static_cast<size_t>(decimals);
  const bool round_up = fraction.size() > kept && fraction[kept] >= '5';
  fraction.resize(kept, '0');
  std::string digits = std::string(whole) + fraction;
  if (round_up) increment(digits);
  if (kept > 0) digits.insert(digits.size() - kept, 1, '.');

  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) digits.insert(0, 1, '-');
  return padded(std::move(digits), width);
}

std::string format_integer(long value, int width) {
  return padded(std::to_string(value), width);
}

}  // namespace geo
