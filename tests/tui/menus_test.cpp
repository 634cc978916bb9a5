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

}  // namespace
}  // namespace tui
