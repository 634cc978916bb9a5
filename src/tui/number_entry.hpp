#pragma once

// Typed numbers as the screens take them: a refusal is reported through the
// message box.

#include <string_view>

namespace tui {

struct Ui;

// The number typed in line (see read_number). An empty line or one of 6
// characters or more shows message 5 and gives 60000; a bad character shows
// message 4 and gives 600000 * 10^-k. Callers treat any value outside their
// own range as refused; a refusal is never below 600.
double parse_number(Ui& ui, std::string_view line, bool point_allowed);

}  // namespace tui
