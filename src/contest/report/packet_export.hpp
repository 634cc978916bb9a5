#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {
struct Ui;
}

namespace contest {

// A file's own name (no folder) up to and including its first ".", then
// "PAC"; a name without one gets ".PAC" (VJUN93.pri gives VJUN93.PAC, REPORT
// gives REPORT.PAC).
std::string packet_output_name(std::string_view name);

// The packet dialog: converts the named file (the last report unless another
// is typed) line by line, each line cut to 85 characters, to 7-bit ASCII in
// its .PAC file, in the same folder and named after the file as found, and
// shows the output name; then another file can be converted. A file that is
// not there shows message 10, a .PAC file that cannot be written a message
// of its own and is removed.
void export_packet_log(tui::Ui& ui, const std::string& last_report_name);

}  // namespace contest
