#include "platform/seven_bit.hpp"

#include <algorithm>

namespace platform {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

uint8_t to_seven_bit(uint8_t code) {
  switch (code) {
    case 134:
      return '}';
    case 132:
      return '{';
    case 148:
      return '|';
    case 143:
      return ']';
    case 142:
      return '[';
    case 153:
      return '\\';
    case 130:
    case 138:
      return 'e';
    case 144:
      return 'E';
    case 129:
      return 'u';
    case 154:
      return 'U';
    case 237:
      return 'o';
    default:
      return code < 128 ? code : '.';
  }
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

}  // namespace platform
