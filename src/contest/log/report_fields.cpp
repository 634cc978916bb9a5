#include "contest/log/report_fields.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/trimmed.hpp"

namespace contest {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool digit_at(std::string_view report, size_t i) {
  return i < report.size() && is_digit(report[i]);
}

bool digits_first(std::string_view report, size_t count) {
  return report.size() >= count && std::all_of(report.begin(), report.begin() + count, is_digit);
}

bool one_of_at(std::string_view report, size_t i, std::string_view set) {
  return i < report.size() && set.find(report[i]) != std::string_view::npos;
}

// How many characters at the front of the report have the shape; 0 when they do not.
size_t shaped_length(std::string_view report, ReportShape shape) {
  if (digits_first(report, 2) && one_of_at(report, 2, "AaSs")) return 3;  // aurora, scatter
  switch (shape) {
    case ReportShape::two_digits:
      return digits_first(report, 2) ? 2 : 0;
    case ReportShape::three_digits:
      return digits_first(report, 3) ? 3 : 0;
    case ReportShape::signed_db:
      if (!one_of_at(report, 0, "+-") || !digit_at(report, 1)) return 0;
      return digit_at(report, 2) ? 3 : 2;
  }
  return 0;
}

}  // namespace

SplitReport split_report(std::string_view typed, ReportShape shape) {
  const std::string_view report = platform::trimmed(typed);
  const size_t length = shaped_length(report, shape);
  std::string_view rest = platform::trimmed(report.substr(length));
  if (length > 0 && rest.empty()) return {std::string(report.substr(0, length)), std::nullopt};
  int serial = 0;
  const bool digits = !rest.empty() && std::ranges::all_of(rest, is_digit);
  // A run of digits too long for a number is no serial either.
  if (length > 0 && digits &&
      std::from_chars(rest.data(), rest.data() + rest.size(), serial).ec == std::errc()) {
    return {std::string(report.substr(0, length)), serial};
  }
  return {std::string(report), std::nullopt};
}

std::string serial_text(int serial) {
  std::string text = std::to_string(serial);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

}  // namespace contest
