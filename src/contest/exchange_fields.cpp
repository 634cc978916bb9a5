#include "contest/exchange_fields.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "contest/packet_export.hpp"

namespace contest {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool has_three_digit_rst(std::string_view mode) {
  return mode == "CW" || mode == "RTTY" || mode.starts_with("PSK");
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view usual_rst(std::string_view mode) {
  return has_three_digit_rst(mode) ? "599" : "59";
}

SplitReport split_report(std::string_view report, std::string_view mode) {
  report = trimmed(report);
  size_t rst_length = std::min<size_t>(2, report.size());
  if (report.size() >= 3 && has_three_digit_rst(mode) &&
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

std::string_view base_call(std::string_view call) {
  std::string_view longest;
  for (size_t start = 0; start <= call.size();) {
    size_t end = call.find('/', start);
    if (end == std::string_view::npos) end = call.size();
    const std::string_view part = call.substr(start, end - start);
    if (part.size() > longest.size()) longest = part;
    start = end + 1;
  }
  return longest;
}

std::string ascii_text(std::string_view cp437) {
  const bool printable = std::ranges::all_of(cp437, [](char c) { return c >= 32 && c < 127; });
  if (printable) return std::string(trimmed(cp437));  // the usual case, nothing to fold
  std::string text(cp437.size(), ' ');
  for (size_t i = 0; i < cp437.size(); ++i) {
    const auto code = to_seven_bit(static_cast<uint8_t>(cp437[i]));
    if (code >= 32 && code != 127) text[i] = static_cast<char>(code);
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
  return text;
}

}  // namespace contest
