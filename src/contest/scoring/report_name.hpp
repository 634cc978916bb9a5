#pragma once

#include <string>
#include <string_view>

namespace contest {

// The report's name without its extension: the class letter (H, V, U, S for
// the band classes 1 to 4, none for another class) and the last seven
// characters of the test date. The date is typed text, so every character
// that cannot stand in a file name here ("/", "\", NUL and the other control
// codes) becomes "-": 12/06/93 of a VHF test gives V2-06-93, and no date can
// name a file outside the current directory. A name that would be empty (no
// class letter, no date) is "Z", so that the report is no hidden file .PRI.
std::string report_name(int band_class, std::string_view test_date);

}  // namespace contest
