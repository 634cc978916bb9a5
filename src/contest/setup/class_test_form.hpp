#pragma once

#include "contest/scoring/contest_definition.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Asks for the name and the date of a class test; an empty answer is refused
// with message 13. Switches every scoring choice off and leaves the bonus
// factor alone. Esc or Ctrl-C end the form keeping what was accepted.
void ask_class_test_questions(tui::Ui& ui, ContestSetup& setup);

}  // namespace contest
