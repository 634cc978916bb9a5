#pragma once

#include <string>

namespace testing_support {

// The text without the blanks at its end, as a screen row's cells hold it.
inline std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace testing_support
