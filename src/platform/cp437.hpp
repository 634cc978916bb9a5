#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 437, the character set of the text page, the key codes and every data file.
namespace platform::cp437 {

// The Unicode character shown for a code (0 shows as a blank).
char32_t to_unicode(uint8_t code);

// The code of a Unicode character, or nothing when code page 437 has no such character.
std::optional<uint8_t> from_unicode(char32_t character);

// UTF-8 text (our source literals) to code page 437; characters without a code are dropped.
std::string from_utf8(std::string_view utf8);

// Code page 437 text to UTF-8.
std::string to_utf8(std::string_view cp437);

// Code page 437 text to UTF-8 text for other programs (a printer): codes
// below 128 are ASCII and stay as they are, so line ends and form feeds keep
// their meaning; only the codes from 128 up become their characters.
std::string to_utf8_text(std::string_view cp437);

// Appends the UTF-8 form of one character.
void append_utf8(std::string& out, char32_t character);

}  // namespace platform::cp437
