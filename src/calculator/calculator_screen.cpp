#include "calculator/calculator_screen.hpp"

#include "platform/number_format.hpp"

namespace calculator {

std::string indented(int blanks, std::string_view text) {
  return std::string(blanks, ' ').append(text);
}

std::string dms_text(const entry::DmsEntry& angle) {
  return platform::format_fixed(angle.degrees, 3, 0) + "," +
         platform::format_fixed(angle.minutes, 3, 0) + "," +
         platform::format_fixed(angle.seconds, 3, 0);
}

}  // namespace calculator
