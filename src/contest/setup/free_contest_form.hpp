#pragma once

#include <cstdint>

#include "contest/scoring/contest_definition.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The free-format contest: the choice letters, the bonus factor when D, E, F
// or G is chosen, the name, the date and the type of rig; a refused answer
// gives message 16. Returns the value the report takes: 10 + the band class
// (11 HF to 14 SHF) once a type of rig is accepted, 0 when left before that,
// 5 when the last type of rig began with a letter other than H, V, U or S.
// The caller sets the bonus factor to 1 beforehand; Esc or Ctrl-C end the
// form keeping what was accepted.
uint8_t define_free_contest(tui::Ui& ui, ContestSetup& setup);

}  // namespace contest
