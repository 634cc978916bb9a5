#include "platform/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace platform {
namespace {

constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Below it every whole number is a double.
constexpr double kExactWholes = 0x1p53;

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

// The digits of |value| rounded at `decimals` as the shortest decimal form
// that reads back as value rounds: the digits the operator sees, so a half in
// them is a half (0.15 is not 0.1499...).
std::string rounded_shortest_form(double value, size_t decimals) {
  char buffer[400];  // room for any double in fixed notation
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed);
  const std::string_view shown(buffer, written.ptr - buffer);
  const size_t point = shown.find('.');
  const std::string_view whole = shown.substr(0, point);
  std::string fraction(point == std::string_view::npos ? "" : shown.substr(point + 1));

  const bool round_up = fraction.size() > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = std::string(whole) + fraction;
  if (round_up) increment(digits);
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  return digits;
}

// |value| * 10^decimals rounded as the shortest form rounds, worked out on
// the binary value instead, which is much quicker: the shortest form lies
// within 2^-53 of |value| relative, and the scaling adds as much again, so
// the two round alike unless the scaled value is that close to a half.
// Nothing there, and for values too large to scale exactly.
std::optional<uint64_t> quickly_rounded_units(double value, int decimals) {
  if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowersOfTen))) return std::nullopt;
  const double scaled = std::abs(value) * kPowersOfTen[decimals];
  if (!(scaled < kExactWholes)) return std::nullopt;  // NaN too
  const auto whole = static_cast<uint64_t>(scaled);
  const double past_half = scaled - static_cast<double>(whole) - 0.5;
  if (std::abs(past_half) <= scaled * 0x1p-50) return std::nullopt;
  return whole + (past_half > 0 ? 1 : 0);
}

char last_digit(uint64_t units) {
  return static_cast<char>('0' + units % 10);
}

}  // namespace

FixedText::FixedText(double value, int decimals) {
  const auto units = quickly_rounded_units(value, decimals);
  if (!units) {
    rare_ = rounded_shortest_form(value, static_cast<size_t>(decimals));
    if (value < 0 && rare_.find_first_not_of("0.") != std::string::npos) rare_.insert(0, 1, '-');
    return;
  }
  // From the last digit back: the decimals, the point, the whole digits.
  uint64_t rest = *units;
  char* first = quick_.data() + quick_.size();
  for (int place = 0; place < decimals; ++place, rest /= 10) *--first = last_digit(rest);
  if (decimals > 0) *--first = '.';
  do {
    *--first = last_digit(rest);
    rest /= 10;
  } while (rest > 0);
  if (value < 0 && *units > 0) *--first = '-';
  first_ = static_cast<size_t>(first - quick_.data());
}

std::string_view FixedText::view() const {
  if (!rare_.empty()) return rare_;
  return {quick_.data() + first_, quick_.size() - first_};
}

std::string format_fixed(double value, int width, int decimals) {
  const FixedText text(value, decimals);
  return padded(std::string(text.view()), width);
}

std::string format_integer(long value, int width) {
  return padded(std::to_string(value), width);
}

}  // namespace platform
