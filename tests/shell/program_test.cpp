#include "shell/program.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"

namespace shell {
namespace {

using testing_support::config_with_colours;
using testing_support::ScriptedMachine;

constexpr const char* kStatusEnglish =
    "     ↑↓ - Cursor   │   Esc or Ctrl C - Continue    │   F1 or Alt H - Help       ";

// Runs the program until it ends or waits with the script used up.
struct ProgramRun {
  explicit ProgramRun(ScriptedMachine& machine, const char* keys) {
    machine.keyboard.type(keys);
    ended = !testing_support::waits_for_key([&] { end = run_program(machine.devices()); });
  }
  bool ended = false;
  platform::ProgramEnd end;
};

TEST(Program, StartsWithPauseStatusLineAndWelcomeInTheDefaultColours) {
  ScriptedMachine machine;
  ProgramRun run(machine, "");
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(machine.speaker.now_ms(), 520u);
  EXPECT_EQ(machine.row(25), kStatusEnglish);
  EXPECT_EQ(machine.foregrounds(25).substr(0, 79), std::string(79, 'E'));
  EXPECT_EQ(machine.backgrounds(25).substr(0, 79), std::string(79, '1'));
  EXPECT_EQ(machine.text(1, 9, 10), "╒═");
  EXPECT_EQ(machine.text(21, 44, 45), "═╛");
  EXPECT_EQ(machine.text(5, 10, 44), " Welcome  to  ZEPRAN   Ver 4.2     ");
  EXPECT_EQ(machine.text(19, 10, 44), " PRESS ANY KEY TO CONTINUE         ");
  EXPECT_EQ(machine.text(20, 10, 44), std::string(35, ' '));
  EXPECT_EQ(machine.backgrounds(10).substr(9, 35), std::string(35, '1'));
  EXPECT_EQ(machine.foregrounds(10).substr(9, 35), std::string(35, 'E'));
  EXPECT_FALSE(machine.files.exists("ZEPRAN.CNF"));
}

TEST(Program, WelcomeLinesFitTheWindowInBothLanguages) {
  const struct {
    const char* language;
    const char* greeting;
    const char* last;
  } cases[] = {
      {"0", " Welcome  to  ZEPRAN   Ver 4.2", " PRESS ANY KEY TO CONTINUE"},
      {"1", " Välkommen till ZEPRAN   Ver 4.2", " TRYCK TANGENT FÖR ATT FORTSÄTTA"},
  };
  for (const auto& c : cases) {
    ScriptedMachine machine;
    machine.write_file("ZEPRAN.CNF", config_with_colours("14", "1", "4", c.language));
    ProgramRun run(machine, "");
    // Nothing wrapped or scrolled: line 4 on row 5, line 18 on row 19, row 20 empty.
    EXPECT_EQ(machine.text(2, 10, 14), "     ");
    EXPECT_EQ(machine.text(5, 10, 44).substr(0, std::string(c.greeting).size()), c.greeting);
    EXPECT_EQ(machine.text(19, 10, 44).substr(0, std::string(c.last).size()), c.last);
    EXPECT_EQ(machine.text(20, 10, 44), std::string(35, ' '));
  }
}

TEST(Program, SwedishConfigurationInItsColours) {
  ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", config_with_colours("15", "2", "5", "1"));
  ProgramRun run(machine, " ");
  EXPECT_EQ(machine.row(25),
            "     ↑↓ - Cursor   │   Esc or Ctrl C - Fortsätt    │   F1 or Alt H - Hjälp      ");
  EXPECT_EQ(machine.text(6, 5, 20), " Ange ditt val !");
  EXPECT_EQ(machine.text(8, 5, 61), " utför Många olika typer av test-log:ar och lagra på disk");
  EXPECT_EQ(machine.backgrounds(8)[5], '5');
  EXPECT_EQ(machine.backgrounds(9)[5], '2');
  EXPECT_EQ(machine.foregrounds(9)[5], 'F');
}

TEST(Program, ExitEntryEndsWithCodeZeroAndAClearedScreen) {
  ScriptedMachine machine;
  ProgramRun run(machine, " <Esc><Ctrl-C>x<Enter>");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.end.exit_code, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(machine.row(row), std::string(80, ' '));
}

TEST(Program, OtherEntriesReturnToTheMainMenu) {
  ScriptedMachine machine;
  ProgramRun run(machine,
                 " m<Enter> <Esc>c<Enter><Esc>d<Enter><Esc>q<Enter><Ctrl-C>l<Enter><Esc>x<Enter>");
  EXPECT_TRUE(run.ended);
}

TEST(Program, CalculatorEntriesOpenTheirScreensOverTheMainMenu) {
  const struct {
    const char* keys;
    int row;
    std::string title;
  } cases[] = {
      {" c<Enter>", 6, " Direction and distance from QTH"},
      {" d<Enter>", 5, " Direction and distance from longitude and latitude"},
      {" q<Enter>", 6, "         QTH locator determination"},
      {" l<Enter>", 6, " Convert QTH-locator to longitude and latitude"},
  };
  for (const auto& c : cases) {
    ScriptedMachine machine;
    ProgramRun run(machine, c.keys);
    EXPECT_EQ(machine.text(c.row, 9, 8 + static_cast<int>(c.title.size())), c.title) << c.keys;
    EXPECT_EQ(machine.text(4, 4, 5), "╒═");  // the main menu's frame, behind
  }
}

TEST(Program, WelcomeDismissedByAnExtendedKeyLeavesItsSecondCode) {
  const struct {
    const char* key;
    int row;
  } cases[] = {{"<Up>", 13}, {"<Right>", 8}, {"<F1>", 8}};
  for (const auto& c : cases) {
    ScriptedMachine machine;
    ProgramRun run(machine, c.key);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(machine.backgrounds(c.row)[5], '4') << c.key;
  }
}

TEST(Program, HelpLoopComesBackUntilEsc) {
  ScriptedMachine machine;
  machine.write_help_file("ZEPRANEN.HLP", "EN");
  ProgramRun run(machine, " h<Enter>p<Enter>");
  EXPECT_EQ(machine.text(3, 4, 14), "EN line 123");
  ScriptedMachine again;
  again.write_help_file("ZEPRANEN.HLP", "EN");
  ProgramRun back(again, " h<Enter>p<Enter>x");
  EXPECT_EQ(again.text(6, 5, 42), " Help menu, Please enter your choice !");
  EXPECT_EQ(again.backgrounds(8)[5], '4');  // shown anew, on its first entry
  ScriptedMachine out;
  out.write_help_file("ZEPRANEN.HLP", "EN");
  ProgramRun done(out, " h<Enter>o<Enter>x<Ctrl-C>x<Enter>");
  EXPECT_TRUE(done.ended);
}

TEST(Program, ATerminalSmallerThanThePageIsWarnedAndTheProgramRunsOn) {
  const struct {
    platform::PageFit fit;
    const char* language;
    std::string first_line;  // as the warning's pause shows it
    std::string second_line;
    uint8_t attribute;  // the narrow warning's grey on black of the screen found at start
  } cases[] = {
      // In the configured language, in the colours of the screen found at start.
      {platform::PageFit::too_narrow, "0", "You need 80 char crt", "for this program, SORRY !",
       0x07},
      {platform::PageFit::too_narrow, "1", "Du behöver 80 tecken per rad",
       "för detta program, FÖRLÅT !", 0x07},
      // After the status line, which is out of sight, in the configured colours.
      {platform::PageFit::too_short, "0", "You need 25 lines on the screen",
       "the status line is hidden, SORRY !", 0x1E},
      {platform::PageFit::too_short, "1", "Du behöver 25 rader på skärmen",
       "statusraden syns inte, FÖRLÅT !", 0x1E},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line + " " + c.language);
    ScriptedMachine machine(c.fit);
    machine.write_file("ZEPRAN.CNF", config_with_colours("14", "1", "4", c.language));
    std::string shown_first, shown_second;
    uint8_t shown_attribute = 0;
    machine.speaker.at(500, [&] {
      shown_first = machine.row(1);
      shown_second = machine.row(2);
      shown_attribute = machine.screen.at(1, 1).attribute;
    });
    ProgramRun run(machine, "");
    EXPECT_EQ(machine.speaker.now_ms(), 1000u);  // the warning's pause, no title
    EXPECT_EQ(shown_first.substr(0, c.first_line.size()), c.first_line);
    EXPECT_EQ(shown_second.substr(0, c.second_line.size()), c.second_line);
    EXPECT_EQ(shown_attribute, c.attribute);
    EXPECT_EQ(machine.text(5, 10, 13), c.language[0] == '0' ? " Wel" : " Väl");  // runs on
  }
}

}  // namespace
}  // namespace shell
