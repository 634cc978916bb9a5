#pragma once

#include "contest/scoring/contest_definition.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Switches on the test's choices (ask_class_test_questions has switched all off)
// and sets the bonus factor, from the test's line of ZEPRAN.DCL or, when
// there is none that opens, from the built-in presets. A missing or empty
// line chooses nothing, with factor 1; a digit text parse_number refuses
// (more than 5 digits, message 5) gives its refusal value, unchecked.
void load_contest_preset(tui::Ui& ui, ContestSetup& setup, ClassTest test);

}  // namespace contest
