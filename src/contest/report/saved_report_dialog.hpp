#pragma once

// What the print and packet dialogs of the contest menu share: a window that
// asks for the name of a file, normally the last report, and tries it.

#include <functional>
#include <string>

#include "station/bilingual.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// A saved report is read no further: more than the report of a full log.
inline constexpr long kSavedReportBytes = 8L * 1024 * 1024;

struct SavedReportDialog {
  station::Bilingual title;
  int bottom_row;    // of the window's frame
  int help_section;  // shown on F1 or Alt-H
};

// What a try on the named file leaves to do.
enum class Attempt { done, try_again };

// last_report_name + ".pri", or nothing before the first report.
std::string default_file_name(const std::string& last_report_name);

// Offers the default name and reads names until Esc or Ctrl-C, or until a
// try is done. Enter tries the name typed, or the one shown when nothing was
// typed, and an empty name as "Z", a file that is not there; after each try
// the name is cleared. The dialog closes its window when it ends.
void run_saved_report_dialog(tui::Ui& ui, const SavedReportDialog& dialog,
                             const std::string& last_report_name,
                             const std::function<Attempt(const std::string& name)>& try_file);

}  // namespace contest
