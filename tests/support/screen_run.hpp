#pragma once

#include <string>

#include "station/station_settings.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"

namespace testing_support {

// A fresh machine with help files in both languages and nothing open, on
// which one screen or form runs a key script until it returns or waits for a
// key with the script used up.
struct ScreenRun {
  explicit ScreenRun(station::Language language = 0);

  template <typename Screen>
  void run(const std::string& keys, Screen&& screen) {
    machine.keyboard.type(keys);
    ended = !waits_for_key(screen);
  }

  // Columns first..last of a row, without the blanks at its end.
  std::string text(int row, int first, int last) const;
  std::string message() const { return machine.message(); }
  // The screen row of the cursor, where the screen waits.
  int cursor_row() const { return machine.screen.screen_row(); }
  // Every cell with its colours, and the cursor: runs that left the screen in
  // the same state, waiting in the same place, have the same picture.
  std::string picture() const;

  ScriptedMachine machine;
  tui::Ui ui;
  bool ended = false;
};

}  // namespace testing_support
