#pragma once

// The QSO editor alone in a child on a pseudo-terminal, telling the parent
// each time it waits for a key (see KeyReports).

#include <filesystem>
#include <string_view>

#include "bench/machine_child.hpp"
#include "contest/editor/qso_editor.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace bench {

inline testing_support::PtyChild editor_child(const std::filesystem::path& dir,
                                              contest::LogVariant variant,
                                              std::string_view home_locator) {
  return machine_child(dir,
                       [variant, home_locator](platform::TerminalMachine& machine, int report) {
                         ReportingKeyboard keyboard(machine.terminal, report);
                         tui::Ui ui(platform::replaced(machine.devices(), {.keyboard = &keyboard}));
                         tui::reset_window_stack(ui);
                         contest::edit_qso_log(ui, variant, home_locator);
                         return 0;
                       });
}

}  // namespace bench
