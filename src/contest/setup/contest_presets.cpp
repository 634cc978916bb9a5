#include "contest/setup/contest_presets.hpp"

#include "tui/number_entry.hpp"
#include "tui/ui.hpp"

namespace contest {

void load_contest_preset(tui::Ui& ui, ContestSetup& setup, ClassTest test) {
  const auto line = declared_line(ui.machine.files, ui.machine.file_system, test);
  if (!line) {
    const Preset preset = builtin_preset(test);
    setup.switch_on(preset.choices);
    setup.bonus_factor = preset.bonus_factor;
    return;
  }
  setup.switch_on(line->choices);
  setup.bonus_factor = line->digits.empty() ? 1.0 : tui::parse_number(ui, line->digits, false);
}

}  // namespace contest
