#pragma once

#include <cstdint>

#include "tui/ui.hpp"

namespace contest {

// The form in which the operator types and corrects the QSOs of QTHREC.REC in
// the base directory of ui.machine.files. entry_variant is the band class
// (1 HF, 2 VHF, 3 UHF, 4 SHF), plus 10 for the form with the notes row.
// Returns on Esc or Ctrl-C with the log closed, or at once with a message when
// no log can be opened. Every completed QSO is on the disk before the next key
// is read.
void edit_qso_log(tui::Ui& ui, uint8_t entry_variant);

}  // namespace contest
