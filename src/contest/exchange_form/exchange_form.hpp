#pragma once

#include <string>

#include "station/config_file.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The export form of the contest menu: the format, the contest (the last
// test's name unless it is empty, else the one remembered), the date of the
// first QSO (the last test date when it reads as one, else the date
// remembered), the section, club, e-mail, power, operators and the band of
// an EDI file, prefilled with the answers remembered in ZEPRAN.EXP. Enter on
// the last row writes the file, made at the time of ui.machine.clock, and
// shows the result, broken between words; the answers are then remembered. Esc or Ctrl-C leave.
void export_form(tui::Ui& ui, station::ConfigFile& config, const std::string& last_test_name,
                 const std::string& last_test_date);

}  // namespace contest
