#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text in lines of at most `width` characters, broken between words (at
// blanks, which a break swallows); a word longer than a line fills lines of
// its own.
std::vector<std::string> word_lines(std::string_view text, size_t width);

}  // namespace platform
