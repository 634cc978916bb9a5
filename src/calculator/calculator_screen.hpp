#pragma once

// What the four calculator screens share beyond the form pieces of tui: the
// texts of their result areas.

#include <string>
#include <string_view>

#include "entry/angle_entry.hpp"

namespace calculator {

// The text after the number of blanks.
std::string indented(int blanks, std::string_view text);

// An angle as the result areas show it: degrees, minutes and seconds, each
// rounded and right-aligned in 3 columns, separated by commas.
std::string dms_text(const entry::DmsEntry& angle);

}  // namespace calculator
