#pragma once

#include "station/config_file.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The station configuration, one field per row, each accepted entry written
// to ZEPRAN.CNF at once; creates the file when config_missing is set. An
// accepted colour or language takes effect on what is drawn next. Ends on
// Esc or Ctrl-C with the file still open.
//
// A file of the wrong size never stops the form: a record the file is too
// short to hold shows as empty, an entry rewrites just its own record in
// place (extending a short file with zero bytes, which read as empty
// records), and the bytes past the seventeenth record are left alone.
void config_form(tui::Ui& ui, station::ConfigFile& config);

}  // namespace contest
