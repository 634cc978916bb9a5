#include "support/case_names.hpp"

#include <cctype>
#include <charconv>

namespace testing_support {

std::string case_name(std::string_view words) {
  if (words.empty()) return "Empty";
  std::string name;
  for (const char c : words) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) && byte < 128) {
      name += c;
    } else if (c == ' ') {
      name += '_';
    } else if (c == '-') {
      name += "Minus";
    } else if (c == '+') {
      name += "Plus";
    } else if (c == '.') {
      name += "Point";
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      name += "Byte";
      name += kHex[byte >> 4];
      name += kHex[byte & 15];
    }
  }
  return name;
}

std::string shortest(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

}  // namespace testing_support
