#pragma once

// Code page 437 text folded to 7-bit ASCII: the packet file's rule and the
// exchange files' rule, side by side.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The 7-bit ASCII form of a code page 437 code for packet radio: the Swedish
// letters take the places of the Swedish 7-bit variant of ISO 646 (å } ä {
// ö | Å ] Ä [ Ö \), é è ü É Ü φ become e e u E U o, every other code from 128
// up a full stop; codes below 128 stay, the form feed too.
uint8_t to_seven_bit(uint8_t code);

// Code page 437 text as 7-bit ASCII for the exchange files: each letter as
// its base letter in its case (Å Ä → A, ö → o, é → e, ß → ss, æ → ae, φ
// (written for ø) → o), a sign without an ASCII form "?", a control code a
// blank; the ends lose their blanks. No bracket or brace comes from a letter.
std::string ascii_text(std::string_view cp437);

}  // namespace platform
