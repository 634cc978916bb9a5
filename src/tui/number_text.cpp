#include "tui/number_text.hpp"

#include <array>

namespace tui {
namespace {

constexpr size_t kLongestLine = 5;
constexpr double kLengthRefusal = 60000, kCharacterRefusal = 600000;
constexpr std::array<double, kLongestLine> kPowersOfTen = {1, 10, 100, 1000, 10000};

}  // namespace

NumberReading read_number(std::string_view line, bool point_allowed) {
  const size_t length = line.size();
  if (length == 0 || length > kLongestLine) return {NumberFault::length, kLengthRefusal};
  // From the last character to the first, as the place values grow.
  NumberFault fault = NumberFault::none;
  double value = 0, place = 1;
  size_t decimals = 0;
  for (size_t i = length; i-- > 0;) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      value += (c - '0') * place;
      place *= 10;
    } else if (c == '.' && point_allowed) {
      decimals = length - 1 - i;
      point_allowed = false;
    } else if (c == '-' && i == 0) {
      value = 0 - value;  // a lone "-" stays +0
    } else {
      fault = NumberFault::character;
      value = kCharacterRefusal;
      break;
    }
  }
  // Dividing by the exact power gives the double nearest the decimal typed.
  return {fault, value / kPowersOfTen[decimals]};
}

}  // namespace tui
