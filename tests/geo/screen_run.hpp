#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "station/station_settings.hpp"
#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace geo {

using CalculatorScreen = uint8_t (*)(tui::Ui&);

inline std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One calculator screen on a fresh scripted machine with help files in both
// languages, run on a key script until it returns or waits for a key with
// the script used up.
struct ScreenRun {
  ScreenRun(CalculatorScreen screen, const std::string& keys, station::Language language = 0)
      : ui(machine.devices()) {
    machine.write_help_file("ZEPRANEN.HLP", "EN");
    machine.write_help_file("ZEPRANSW.HLP", "SW");
    tui::reset_window_stack(ui);
    ui.settings.language = language;
    machine.keyboard.type(keys);
    ended = !testing_support::waits_for_key([&] { result = screen(ui); });
  }

  // Columns first..last of a row, without the blanks at its end.
  std::string text(int row, int first, int last) const {
    return without_trailing_blanks(machine.text(row, first, last));
  }
  // The text of the message box waiting for its key; empty when there is none.
  std::string message() const { return text(22, 16, 58); }
  // Every cell with its colours, and the cursor: runs that left the screen in
  // the same state, waiting in the same place, have the same picture.
  std::string picture() const {
    std::string rows;
    for (int r = 1; r <= platform::kRows; ++r) {
      rows += machine.row(r) + "|" + machine.foregrounds(r) + "|" + machine.backgrounds(r) + "\n";
    }
    return rows + "cursor at " + std::to_string(machine.screen.screen_column()) + "," +
           std::to_string(machine.screen.screen_row());
  }

  testing_support::ScriptedMachine machine;
  tui::Ui ui;
  bool ended = false;
  uint8_t result = 0;
};

// A refused entry: typed after `before`, it shows the message (none when
// empty) and, once the message is dismissed, the screen is exactly as it was
// after `before`, waiting in the same field.
struct Refusal {
  std::string before;
  std::string typed;
  std::string_view message;
};

inline void expect_refused(CalculatorScreen screen, const Refusal& refusal) {
  SCOPED_TRACE("after \"" + refusal.before + "\" typing \"" + refusal.typed + "\"");
  const std::string typed = refusal.before + refusal.typed;
  const ScreenRun shown(screen, typed);
  EXPECT_EQ(shown.message(), refusal.message);
  const ScreenRun reference(screen, refusal.before);
  const ScreenRun after(screen, refusal.message.empty() ? typed : typed + " ");
  ASSERT_FALSE(after.ended);
  EXPECT_EQ(after.picture(), reference.picture());
}

}  // namespace geo
