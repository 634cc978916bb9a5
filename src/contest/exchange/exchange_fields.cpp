#include "contest/exchange/exchange_fields.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace contest {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

SplitReport split_report(std::string_view report, ReportShape shape) {
  report = trimmed(report);
  size_t rst_length = std::min<size_t>(2, report.size());
  if (report.size() >= 3 && shape == ReportShape::three_digits &&
      (is_digit(report[2]) || is_letter(report[2]))) {
    rst_length = 3;
  }
  SplitReport split{std::string(trimmed(report.substr(0, rst_length))), std::nullopt};
  std::string_view rest = report.substr(rst_length);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.empty() || !is_digit(rest.front())) return split;  // from_chars would take a sign
  int serial = 0;
  // A run of digits too long for a number is no serial either.
  if (std::from_chars(rest.data(), rest.data() + rest.size(), serial).ec == std::errc()) {
    split.serial = serial;
  }
  return split;
}

std::string serial_text(int serial) {
  std::string text = std::to_string(serial);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

}  // namespace contest
