#include "contest/contest_menu.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::ScriptedMachine;
using tui::close_window;
using tui::Ui;

// A fresh machine with an English help file and nothing open.
class ContestMenuEntries : public testing::Test {
 protected:
  ContestMenuEntries() : ui(machine.devices()) {
    tui::reset_window_stack(ui);
    machine.write_help_file("ZEPRANEN.HLP", "EN");
  }
  template <typename Menu>
  void hold(Menu menu) {
    EXPECT_TRUE(testing_support::waits_for_key(menu));
  }
  ScriptedMachine machine;
  Ui ui;
};

TEST_F(ContestMenuEntries, RemembersItsRow) {
  uint8_t row = 8;
  machine.keyboard.type("<Down><Down><Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::vhf_test);
  close_window(ui);
  machine.keyboard.type("<Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::vhf_test);
  close_window(ui);
  machine.keyboard.type("p<Esc>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::leave);
  EXPECT_EQ(ui.last_key, 27);
  close_window(ui);
  machine.keyboard.type("<Enter>");  // after leaving, it starts on the first entry
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::free_format);
  close_window(ui);
  machine.keyboard.type("<F1>x<Ctrl-C>");  // help section 5, then the menu goes on
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::leave);
  EXPECT_EQ(ui.last_key, 3);
}

TEST_F(ContestMenuEntries, WarnsWhenTheConfigurationIsMissing) {
  ui.settings.config_missing = true;
  uint8_t row = 10;
  hold([&] { contest_menu(ui, row); });
  EXPECT_EQ(machine.text(21, 15, 58), " WARNING !  You must give the personal con- ");
  machine.keyboard.type("x<Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::configuration);
}

TEST_F(ContestMenuEntries, BarDoesNotBlinkAfterTheWarning) {
  ui.settings.config_missing = true;
  uint8_t row = 8;
  machine.keyboard.type("x<Down>");
  EXPECT_TRUE(testing_support::waits_for_key([&] { contest_menu(ui, row); }));
  for (const int entry_row : {13, 14}) {
    EXPECT_EQ(machine.screen.at(8, entry_row).attribute & 0x80, 0) << entry_row;
  }
}

TEST_F(ContestMenuEntries, LongestSwedishContestEntryFillsTheBar) {
  ui.settings.language = 1;
  uint8_t row = 8;
  machine.keyboard.type("c");
  hold([&] { contest_menu(ui, row); });
  EXPECT_EQ(machine.text(4, 66, 67), "═╕");
  EXPECT_EQ(machine.text(13, 7, 62), " sätt dina personliga uppgifter oCh programinställningar");
  EXPECT_EQ(machine.backgrounds(13).substr(6, 56), std::string(56, '4'));
  EXPECT_EQ(machine.text(14, 7, 31), " skriv log-fil på Printer");
  EXPECT_EQ(machine.backgrounds(14).substr(6, 25), std::string(25, '1'));
}

TEST_F(ContestMenuEntries, ExportEntryStandsOnTheFrameLastRow) {
  for (const station::Language language : {0, 1}) {
    ScriptedMachine fresh;
    Ui menu_ui(fresh.devices());
    reset_window_stack(menu_ui);
    menu_ui.settings.language = language;
    uint8_t row = 8;
    fresh.keyboard.type("e");
    EXPECT_TRUE(testing_support::waits_for_key([&] { contest_menu(menu_ui, row); }));
    const std::string entry = language == 0 ? " Export log-file as EDI, Cabrillo or ADIF"
                                            : " Exportera log-fil som EDI, Cabrillo eller ADIF";
    EXPECT_EQ(fresh.text(16, 7, 6 + static_cast<int>(entry.size())), entry);
    EXPECT_EQ(fresh.text(7, 7, 8), "  ") << "the window did not scroll";
    EXPECT_EQ(fresh.text(6, 8, 9), (language == 0 ? "Pl" : "Vä")) << "the prompt stays";
    EXPECT_EQ(fresh.text(17, 6, 7), "╘═") << "the frame's bottom stays";
    EXPECT_EQ(fresh.backgrounds(16)[7], '4') << "E highlights row 16";
  }
  uint8_t row = 15;
  machine.keyboard.type("<Down><Down><Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::exchange_export)
      << "Down stops on the last entry";
  EXPECT_EQ(row, 16);
  close_window(ui);
  machine.keyboard.type("<Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::exchange_export) << "and comes back on it";
}

}  // namespace
}  // namespace contest
