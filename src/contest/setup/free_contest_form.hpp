#pragma once

#include <cstdint>

#include "contest/scoring/contest_definition.hpp"
#include "contest/scoring/log_variant.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The free-format contest: the choice letters, the bonus factor when D, E, F
// or G is chosen, the name, the date and the type of rig; a refused answer
// gives message 16. Returns the log the report takes: with notes and the
// band class (1 HF to 4 SHF) once a type of rig is accepted; class 0 without
// notes when left before that, class 5 without notes when the last type of
// rig began with a letter other than H, V, U or S.
// The caller sets the bonus factor to 1 beforehand; Esc or Ctrl-C end the
// form keeping what was accepted.
LogVariant define_free_contest(tui::Ui& ui, ContestSetup& setup);

}  // namespace contest
