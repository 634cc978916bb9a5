#include "support/screen_run.hpp"

#include "tui/window_stack.hpp"

namespace testing_support {

ScreenRun::ScreenRun(station::Language language) : ui(machine.devices()) {
  machine.write_help_file("ZEPRANEN.HLP", "EN");
  machine.write_help_file("ZEPRANSW.HLP", "SW");
  tui::reset_window_stack(ui);
  ui.settings.language = language;
}

std::string ScreenRun::text(int row, int first, int last) const {
  std::string shown = machine.text(row, first, last);
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string ScreenRun::picture() const {
  std::string rows;
  for (int r = 1; r <= platform::kRows; ++r) {
    rows += machine.row(r) + "|" + machine.foregrounds(r) + "|" + machine.backgrounds(r) + "\n";
  }
  return rows + "cursor at " + std::to_string(machine.screen.screen_column()) + "," +
         std::to_string(machine.screen.screen_row());
}

}  // namespace testing_support
