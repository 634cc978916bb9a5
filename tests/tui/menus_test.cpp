#include "tui/menus.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

using testing_support::ScriptedMachine;

// A fresh machine with an English help file and nothing open.
struct MenuMachine {
  MenuMachine() : ui(machine.devices()) {
    reset_window_stack(ui);
    machine.write_help_file("ZEPRANEN.HLP", "EN");
  }
  ScriptedMachine machine;
  Ui ui;
};

class Menus : public testing::Test, protected MenuMachine {
 protected:
  template <typename Menu>
  void hold(Menu menu) {
    EXPECT_TRUE(testing_support::waits_for_key(menu));
  }
  // Rows whose entry text has the field colour: one letter per row, from row 8.
  std::string highlighted_rows(int bar_left, int last_row) {
    std::string rows;
    for (int row = 8; row <= last_row; ++row) {
      rows += machine.backgrounds(row)[bar_left] == '4' ? 'X' : '.';
    }
    return rows;
  }
};

TEST_F(Menus, MainMenuLayoutAndHighlight) {
  hold([&] { main_menu(ui); });
  EXPECT_EQ(machine.text(4, 4, 5), "╒═");
  EXPECT_EQ(machine.text(16, 66, 67), "═╛");
  EXPECT_EQ(machine.text(6, 5, 31), " Please enter your choice !");
  EXPECT_EQ(machine.text(8, 5, 61), " Make different types of contest-log and store it on disk");
  EXPECT_EQ(machine.text(14, 5, 34), " eXit from zepran, restart DOS");
  // Only the text's own cells take the field colour.
  const std::string background = machine.backgrounds(8);
  EXPECT_EQ(background.substr(4, 57), std::string(57, '4'));
  EXPECT_EQ(background.substr(61, 5), "11111");
  EXPECT_EQ(machine.foregrounds(8).substr(4, 57), std::string(57, 'E'));
  EXPECT_EQ(highlighted_rows(5, 14), "X......");
}

TEST_F(Menus, MainMenuKeys) {
  const struct {
    const char* keys;
    MainChoice result;
  } cases[] = {
      {"<Enter>", MainChoice::contest},
      {"<Up><Enter>", MainChoice::contest},  // no wrap at the top
      {"<Down><Down><Enter>", MainChoice::coordinate_path},
      {"xxxxxxx<Down><Down><Down><Down><Down><Down><Down><Enter>",
       MainChoice::leave},                     // nor at the bottom
      {"c<Enter>", MainChoice::locator_path},  // lower case works as upper case
      {"Lm<Enter>", MainChoice::contest},
      {"Z1<Esc><Ctrl-C><Left><F2>q<Enter>",
       MainChoice::locator_determination},  // unknown keys, Esc and Ctrl-C do nothing
      {"<F1>ab<Down><Enter>",
       MainChoice::locator_path},  // help sections 1 and 2, then the menu goes on
  };
  for (const auto& c : cases) {
    MenuMachine fresh;
    fresh.machine.keyboard.type(c.keys);
    EXPECT_EQ(main_menu(fresh.ui), c.result) << c.keys;
    EXPECT_EQ(fresh.machine.keyboard.codes_left(), 0u) << c.keys;
  }
}

TEST_F(Menus, HotLetterMovesWithoutRunning) {
  machine.keyboard.type("C");
  hold([&] { main_menu(ui); });
  EXPECT_EQ(highlighted_rows(5, 14), ".X.....");
}

TEST_F(Menus, MainMenuHelpShowsSectionOneThenTwoThenTheMenuAgain) {
  const struct {
    const char* keys;
    const char* page_row_3;
    int depth;
  } steps[] = {
      {"<Down><F1>", "EN line 2 ", 2},
      {"<Down><F1>x", "EN line 20", 2},
      {"<Down><F1>xy", nullptr, 1},
  };
  for (const auto& step : steps) {
    MenuMachine fresh;
    fresh.machine.keyboard.type(step.keys);
    EXPECT_TRUE(testing_support::waits_for_key([&] { main_menu(fresh.ui); }));
    EXPECT_EQ(fresh.ui.windows.depth, step.depth) << step.keys;
    if (step.depth == 2) {
      EXPECT_EQ(fresh.machine.text(3, 4, 13), step.page_row_3) << step.keys;
    } else {
      EXPECT_EQ(fresh.machine.text(9, 5, 39), " Calculate direction and distance f") << step.keys;
      EXPECT_EQ(fresh.machine.backgrounds(9)[5], '4');  // the highlight stayed on the second entry
    }
  }
}

TEST_F(Menus, HelpMenu) {
  const struct {
    const char* keys;
    uint8_t result;
    uint8_t last_key;
  } cases[] = {
      {"<Enter>", 8, 13},
      {"o<Enter>", 24, 13},  // the last entry answers 24
      {"u<F1>", 17, 59},     // help keys confirm like Enter
      {"s<Alt-H>", 9, 35},
      {"d<Esc>", 11, 27},  // leaving keeps the row; the caller looks at the key
      {"<Ctrl-C>", 8, 3},
  };
  for (const auto& c : cases) {
    machine.keyboard.type(c.keys);
    EXPECT_EQ(help_menu(ui), c.result) << c.keys;
    EXPECT_EQ(ui.last_key, c.last_key) << c.keys;
    close_window(ui);
  }
}

TEST_F(Menus, HelpMenuSwedishTexts) {
  ui.settings.language = 1;
  hold([&] { help_menu(ui); });
  EXPECT_EQ(machine.text(6, 5, 38), " Hjälp meny, välj ett alternativ !");
  EXPECT_EQ(machine.text(13, 5, 70),
            " Exempel på att göra test-log, \"fritt\", efter eget önskat utseende");
  EXPECT_EQ(machine.text(18, 5, 46), " utskrift av test-lOg på printer eller fil");
  EXPECT_EQ(machine.text(20, 73, 74), "═╛");
}

TEST_F(Menus, ContestMenuRemembersItsRow) {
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

TEST_F(Menus, ContestMenuWarnsWhenTheConfigurationIsMissing) {
  ui.settings.config_missing = true;
  uint8_t row = 10;
  hold([&] { contest_menu(ui, row); });
  EXPECT_EQ(machine.text(21, 15, 58), " WARNING !  You must give the personal con- ");
  machine.keyboard.type("x<Enter>");
  EXPECT_EQ(contest_menu(ui, row), ContestChoice::configuration);
}

TEST_F(Menus, ContestMenuBarDoesNotBlinkAfterTheWarning) {
  ui.settings.config_missing = true;
  uint8_t row = 8;
  machine.keyboard.type("x<Down>");
  EXPECT_TRUE(testing_support::waits_for_key([&] { contest_menu(ui, row); }));
  for (const int entry_row : {13, 14}) {
    EXPECT_EQ(machine.screen.at(8, entry_row).attribute & 0x80, 0) << entry_row;
  }
}

TEST_F(Menus, LongestSwedishContestEntryFillsTheBar) {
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

TEST_F(Menus, ContestMenuExportEntryStandsOnTheFrameLastRow) {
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
}  // namespace tui
