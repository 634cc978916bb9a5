#pragma once

#include <string>

#include "station/station_settings.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {

// A fresh machine with help files in both languages and nothing open, on
// which one form runs a key script until it returns or waits for a key with
// the script used up.
struct FormRun {
  explicit FormRun(station::Language language = 0) : ui(machine.devices()) {
    machine.write_help_file("ZEPRANEN.HLP", "EN");
    machine.write_help_file("ZEPRANSW.HLP", "SW");
    tui::reset_window_stack(ui);
    ui.settings.language = language;
  }

  template <typename Form>
  void run(const std::string& keys, Form&& form) {
    machine.keyboard.type(keys);
    ended = !testing_support::waits_for_key(form);
  }

  // Columns first..last of a row, without the blanks at its end.
  std::string text(int row, int first, int last) const {
    std::string shown = machine.text(row, first, last);
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
  }
  // The text of a message box waiting for its key; empty when there is none.
  std::string message() const {
    const bool boxed = machine.text(20, 14, 14) == "╒" && machine.text(23, 59, 59) == "╛";
    return boxed ? text(22, 16, 58) : "";
  }
  // The screen row of the cursor, where the form waits.
  int cursor_row() const { return machine.screen.screen_row(); }

  testing_support::ScriptedMachine machine;
  tui::Ui ui;
  bool ended = false;
};

}  // namespace contest
