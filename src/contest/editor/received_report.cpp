#include "contest/editor/received_report.hpp"

#include <algorithm>
#include <charconv>

#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kMostSerialDigits = 3;

bool is_short_number(std::string_view typed) {
  return !typed.empty() && typed.size() <= kMostSerialDigits &&
         std::ranges::all_of(typed, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string received_report(std::string_view typed, std::string_view mode, bool serials) {
  const std::string_view usual =
      usual_report(mode_of(platform::upper_cased(std::string(mode))).report);
  if (typed.empty()) return std::string(usual);
  if (serials && !usual.empty() && is_short_number(typed)) {
    int serial = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), serial);
    return std::string(usual) + serial_text(serial);
  }
  return platform::upper_cased(std::string(typed));
}

}  // namespace contest
