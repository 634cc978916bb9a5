#pragma once

#include <string>

#include "contest/editor/qso_suggestions.hpp"
#include "contest/report/contest_report.hpp"
#include "station/config_file.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The contest menu until it is left with Esc or Ctrl-C: it (re)opens
// ZEPRAN.CNF on entry, starts on its first entry and comes back on the entry
// last chosen. A contest entry runs the QSO editor on the log, the contest
// definition and the report, whose name it keeps in last_report_name; the
// configuration entry runs the configuration form, and the print and packet
// entries offer the last report, and the export entry the last test's name
// and date (kept in last_test_name and last_test_date) as the contest and
// the date of the first QSO. Leaving closes ZEPRAN.CNF. The editor makes its
// suggestions from the sources, if any; the reports hold the scope's QSOs.
void run_contest_menu(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                      std::string& last_test_name, std::string& last_test_date,
                      EditorSources* sources = nullptr,
                      ReportScope report_scope = ReportScope::position);

}  // namespace contest
