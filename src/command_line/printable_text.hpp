#pragma once

// Text from a file or from the call history as the command line prints it.

#include <string>
#include <string_view>

namespace command_line {

// The text with every byte that could drive a terminal shown as a \x1b-style
// escape: the control codes (C0, DEL and C1, also as UTF-8 U+0080 to
// U+009F) and every byte that is no part of a UTF-8 character; a backslash
// is shown as \\ so that an escape reads one way. Any other character stays
// as it is.
std::string printable(std::string_view text);

}  // namespace command_line
