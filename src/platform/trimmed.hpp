#pragma once

#include <string_view>

namespace platform {

// The text without the blanks at its ends: the log's fields and the files'
// lines are padded with them.
constexpr std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace platform
