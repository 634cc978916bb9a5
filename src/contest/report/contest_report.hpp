#pragma once

#include <cstdint>
#include <string>

#include "contest/scoring/contest_definition.hpp"
#include "contest/scoring/log_variant.hpp"
#include "station/config_file.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Whose QSOs a report holds: the position's own log, or the whole station's
// in station order (a station folder's, as its QTHREC.NET holds them).
enum class ReportScope { position, station };

// Writes the contest log report of QTHREC.REC as last_report_name + ".PRI"
// (an older report of that name becomes .BAK), showing its progress and, at
// the end, its name until a key is pressed. The variant's band class other
// than 1 to 4 has no class letter and no title, and prints the HF rig.
// A missing configuration (message 11), no log (message 12), a report file
// that cannot be written, more than 99 lines per page, or Esc or Ctrl-C during
// either pass over the log abandon the run and leave no .PRI file. For the
// whole station, so do a folder without a station or whose QTHREC.NET cannot
// be read; the later QSO of a dupe in station order is listed and earns
// nothing.
void write_contest_log(tui::Ui& ui, station::ConfigFile& config, const ContestSetup& setup,
                       LogVariant variant, std::string& last_report_name,
                       ReportScope scope = ReportScope::position);

}  // namespace contest
