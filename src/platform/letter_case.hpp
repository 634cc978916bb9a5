#pragma once

#include <algorithm>
#include <string>

namespace platform {

// Only a to z have capitals here: the code page 437 letters above 127 stay as typed.
template <typename Char>
constexpr Char upper_case(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// Upper-cases the first `count` characters of text (all of them by default).
inline std::string upper_cased(std::string text, size_t count = std::string::npos) {
  std::transform(text.begin(), text.begin() + static_cast<long>(std::min(count, text.size())),
                 text.begin(), upper_case<char>);
  return text;
}

}  // namespace platform
