#pragma once

#include <cstdint>
#include <string_view>

#include "contest/broadcast/broadcast_packets.hpp"
#include "contest/editor/qso_suggestions.hpp"
#include "contest/scoring/log_variant.hpp"
#include "tui/ui.hpp"

namespace contest {

// The form in which the operator types and corrects the QSOs of QTHREC.REC in
// the base directory of ui.machine.files; the variant gives the band of a
// new log and whether the form has the notes row.
// Returns on Esc or Ctrl-C with the log closed, or at once with a message when
// no log can be opened. Every completed QSO is on the disk before the next key
// is read. Beside the form, a panel gives the rig (ui.machine.rig), the path
// from home_locator (as ZEPRAN.CNF holds it, empty when there is none) to the
// station worked, its earlier QSOs, the log's totals, the antenna
// (ui.machine.rotator, which F7 and F8 turn to the path shown) and the
// datagrams the network (ui.machine.network) did not take; a new QSO takes its
// band and mode from the rig while it can be read. QTHREC.QID keeps each
// QSO's identity beside the log, and every QSO stored, corrected or deleted,
// and every change of the rig, goes out on the network, with the names given.
// With sources, a new QSO is offered suggested values and the call panel
// helps with the call (see QsoSuggestions); without, the editor suggests
// nothing. With the sources' station log, the panel's earlier QSOs and
// totals and the map count the whole station in station order.
void edit_qso_log(tui::Ui& ui, LogVariant variant, std::string_view home_locator = {},
                  EditorSources* sources = nullptr, const BroadcastNames& names = {});

}  // namespace contest
