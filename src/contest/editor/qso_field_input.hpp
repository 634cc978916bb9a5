#pragma once

// Taking the line typed into a field of the QSO form.

#include <string>

#include "contest/log/qso_record.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Takes the line typed, ended with Enter in the field on `row` (see
// form_row), into the record. A refusal shows its message (none for a band
// out of range) and returns false with the record unchanged. A time typed
// without a point gets one before its last two digits, and that text is
// written in the field before it is judged. In a stored QSO being corrected,
// nothing typed keeps the field's value and a blank empties it (the band and
// the mode keep theirs on an empty line in any QSO).
bool take_field(tui::Ui& ui, int row, const std::string& typed, QsoRecord& record, bool correcting);

}  // namespace contest
