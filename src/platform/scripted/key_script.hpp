#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Key codes from a readable script: plain characters (UTF-8, taken as code
// page 437) and named keys in angle brackets, e.g. "jo89<Enter><F1><Esc>".
// Names: Enter, Esc, BS, Tab, Ctrl-C, F1..F10, Up, Down, Left, Right, Home,
// End, PgUp, PgDn, Ins, Del, Alt-<letter>, and "<<" for a literal "<".
// An unknown name throws std::invalid_argument.
std::vector<uint8_t> parse_key_script(std::string_view script);

}  // namespace platform
