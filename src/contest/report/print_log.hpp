#pragma once

#include <string>

namespace tui {
struct Ui;
}

namespace contest {

// The print dialog: sends the named file (the last report unless another is
// typed) line by line, each line cut to 85 characters, as one job to the
// printer, and closes once it is printed. A file that is not there shows
// message 10; no printer, or one that fails or does not take the job, shows
// message 9 and drops the job; then another name can be tried.
void print_log(tui::Ui& ui, const std::string& last_report_name);

}  // namespace contest
