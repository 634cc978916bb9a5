// The real program in a real terminal: start-up, welcome, main menu, help and exit.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "journeys/journey_test.hpp"
#include "journeys/tmux_session.hpp"
#include "platform/cp437.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;

// The colours a screen is drawn in, as the capture's hex digits.
struct Colours {
  char text, background, field;
};
constexpr Colours kDefaultColours{'E', '1', '4'};  // yellow on blue, red fields

struct Texts {
  const char* help_file;
  std::string welcome;        // line 4 of the welcome window
  std::string welcome_close;  // its line 18
  std::string press_any_key;  // the help page's prompt
  std::string status_line;
  std::string main_prompt;
  std::array<std::string, 7> main_entries;
  std::string help_prompt;
};

const Texts kEnglish = {
    "ZEPRANEN.HLP",
    " Welcome  to  ZEPRAN   Ver 4.2",
    " PRESS ANY KEY TO CONTINUE",
    "    PRESS ANY KEY TO CONTINUE !",
    "     ↑↓ - Cursor   │   Esc or Ctrl C - Continue    │   F1 or Alt H - Help      ",
    " Please enter your choice !",
    {" Make different types of contest-log and store it on disk",
     " Calculate direction and distance from qth-locator",
     " calculate Direction and distance from longitude and latitude", " Qth-locator determination",
     " convert qth-locator to Longitude and latitude", " Help", " eXit from zepran, restart DOS"},
    " Help menu, Please enter your choice !",
};

const Texts kSwedish = {
    "ZEPRANSW.HLP",
    " Välkommen till ZEPRAN   Ver 4.2",
    " TRYCK TANGENT FÖR ATT FORTSÄTTA",
    " TRYCK VALFRI TANGENT FÖR ATT FORTSÄTTA",
    "     ↑↓ - Cursor   │   Esc or Ctrl C - Fortsätt    │   F1 or Alt H - Hjälp     ",
    " Ange ditt val !",
    {" utför Många olika typer av test-log:ar och lagra på disk",
     " beräkna riktning och avstånd utgående från qth-loCator",
     " beräkna riktning och avstånD från longitud och latitud", " bestäm Qth-locator",
     " översätt qth-locator till Longitud och latitud", " Hjälp",
     " eXit från zepran, starta DOS igen"},
    " Hjälp meny, välj ett alternativ !",
};

std::string repeat(std::string_view glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

std::string padded(std::string text, int width) {
  return text + std::string(static_cast<size_t>(width - cells(text)), ' ');
}

bool framed(const Screen& s, int left, int top, int right, int bottom) {
  const int inside = right - left - 1;
  if (s.text(top, left, right) != "╒" + repeat("═", inside) + "╕") return false;
  if (s.text(bottom, left, right) != "╘" + repeat("═", inside) + "╛") return false;
  for (int r = top + 1; r < bottom; ++r) {
    if (s.text(r, left, left) != "│" || s.text(r, right, right) != "│") return false;
  }
  return true;
}

// A blank shows no foreground, and terminals erase with the background alone.
bool coloured(const Screen& s, int left, int top, int right, int bottom, char fg, char bg) {
  for (int r = top; r <= bottom; ++r) {
    for (int column = left; column <= right; ++column) {
      const Cell& cell = s.at(column, r);
      if (cell.background != bg || (cell.glyph != " " && cell.foreground != fg)) return false;
    }
  }
  return true;
}

bool status_line_shown(const Screen& s, const Texts& texts, Colours colours) {
  return s.text(25, 1, 79) == texts.status_line &&
         coloured(s, 1, 25, 79, 25, colours.text, colours.background);
}

bool welcome_shown(const Screen& s, const Texts& texts, Colours colours) {
  return framed(s, 9, 1, 45, 21) && s.text(5, 10, 44) == padded(texts.welcome, 35) &&
         s.text(19, 10, 44) == padded(texts.welcome_close, 35) &&
         coloured(s, 9, 1, 45, 21, colours.text, colours.background);
}

// The main menu in its frame, with the bar on `highlighted`: only the entry's
// own cells take the field colour, the rest of the bar keeps the background.
bool main_menu_shown(const Screen& s, const Texts& texts, Colours colours, int highlighted) {
  if (!framed(s, 4, 4, 67, 16) || s.text(6, 5, 66) != padded(texts.main_prompt, 62)) return false;
  for (int r = 8; r <= 14; ++r) {
    const std::string& entry = texts.main_entries[static_cast<size_t>(r - 8)];
    const int length = cells(entry);
    if (s.text(r, 5, 66) != padded(entry, 62)) return false;
    const char entry_background = r == highlighted ? colours.field : colours.background;
    if (s.backgrounds(r, 5, 4 + length) !=
        std::string(static_cast<size_t>(length), entry_background)) {
      return false;
    }
    if (s.backgrounds(r, 5 + length, 66) !=
        std::string(static_cast<size_t>(62 - length), colours.background)) {
      return false;
    }
  }
  return true;
}

bool help_menu_shown(const Screen& s, const Texts& texts) {
  return framed(s, 4, 4, 74, 20) && s.text(6, 5, 73) == padded(texts.help_prompt, 69);
}

// Help sections by the lines they skip and show.
struct Section {
  int skipped, shown;
};
constexpr Section kSection1{1, 18};
constexpr Section kSection2{19, 18};
constexpr Section kSection17{172, 15};

// The lines of the shipped help file, as a page shows them.
std::vector<std::string> read_help_lines(const char* file) {
  std::ifstream in(std::string(ZEPRAN_DATA_DIR) + "/" + file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(platform::cp437::to_utf8(line.substr(0, 75)));
  }
  return lines;
}

const std::vector<std::string>& help_lines(const Texts& texts) {
  static const std::vector<std::string> english = read_help_lines(kEnglish.help_file);
  static const std::vector<std::string> swedish = read_help_lines(kSwedish.help_file);
  return &texts == &kEnglish ? english : swedish;
}

// A help page at 3, 2, 77, n + 5: the section's lines, an empty row, the prompt.
bool help_page_shown(const Screen& s, const Texts& texts, Section section) {
  const auto& lines = help_lines(texts);
  if (lines.size() < 187 || !framed(s, 3, 2, 77, section.shown + 5)) return false;
  for (int i = 0; i < section.shown; ++i) {
    const auto& line = lines[static_cast<size_t>(section.skipped + i)];
    if (s.text(3 + i, 4, 76) != padded(line, 73)) return false;
  }
  return s.text(section.shown + 3, 4, 76) == std::string(73, ' ') &&
         s.text(section.shown + 4, 4, 76) == padded(texts.press_any_key, 73);
}

constexpr auto kRestoredModes =
    "alternate=0 cursor=1 keypad=0 cursor_keys=0 insert=0 wrap=1 mouse=0 tty=as-before";

bool blank(const Screen& s) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (s.row(r) != std::string(Screen::kColumns, ' ')) return false;
  }
  return true;
}

class SpineJourney : public JourneyTest {
 protected:
  // Starts the program and waits for the welcome window, past the start-up pause.
  void start(const Texts& texts = kEnglish, Colours colours = kDefaultColours) {
    session.start(ZEPRAN_BINARY);
    ASSERT_TRUE(session.wait_until(
        "welcome window", [&](const Screen& s) { return welcome_shown(s, texts, colours); }));
  }

  ::testing::AssertionResult menu_at(int row, const Texts& texts = kEnglish,
                                     Colours colours = kDefaultColours) {
    return session.wait_until(
        "main menu with the bar on row " + std::to_string(row), [&](const Screen& s) {
          return main_menu_shown(s, texts, colours, row) && !s.contains("Help menu");
        });
  }

  ::testing::AssertionResult page(Section section, const Texts& texts = kEnglish) {
    return session.wait_until("help page of lines " + std::to_string(section.skipped + 1) + " to " +
                                  std::to_string(section.skipped + section.shown),
                              [&](const Screen& s) { return help_page_shown(s, texts, section); });
  }
};

TEST_F(SpineJourney, WelcomeInDefaultColoursThenMainMenu) {
  start();
  const Screen welcome = session.capture();
  EXPECT_TRUE(status_line_shown(welcome, kEnglish, kDefaultColours)) << welcome.dump();

  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  const Screen menu = session.capture();
  EXPECT_FALSE(menu.contains("Welcome")) << "the welcome window is closed";
  EXPECT_TRUE(status_line_shown(menu, kEnglish, kDefaultColours)) << menu.dump();
}

TEST_F(SpineJourney, AShortTerminalIsWarnedOfItsHiddenStatusLineThenRunsOn) {
  session.set_rows(24);
  session.start(ZEPRAN_BINARY);
  ASSERT_TRUE(session.wait_until("the warning", [](const Screen& s) {
    return s.text(1, 1, 31) == "You need 25 lines on the screen" &&
           s.text(2, 1, 34) == "the status line is hidden, SORRY !";
  }));
  ASSERT_TRUE(session.wait_for(kEnglish.welcome));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kEnglish.main_prompt));
  EXPECT_FALSE(session.capture().contains("You need 80 char crt"));
}

TEST_F(SpineJourney, HotLettersAndCursorKeysOnlyMoveTheBar) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  session.press({"c"});
  ASSERT_TRUE(menu_at(9));
  session.press({"Down"});
  ASSERT_TRUE(menu_at(10));
  session.press({"Up", "Up", "Up"});
  ASSERT_TRUE(menu_at(8)) << "the bar stops on the first entry";
  session.press({"X"});
  ASSERT_TRUE(menu_at(14));
  session.press({"Down", "Up"});
  ASSERT_TRUE(menu_at(13)) << "Down on the last entry keeps the bar there";
}

TEST_F(SpineJourney, EscAndCtrlCDoNotLeaveTheMainMenu) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  int row = 8;
  for (const char* leave_key : {"Escape", "C-c"}) {
    SCOPED_TRACE(leave_key);
    session.press({leave_key});
    // An Esc followed at once by another key reads as an Alt key.
    std::this_thread::sleep_for(300ms);
    session.press({"Down"});
    ASSERT_TRUE(menu_at(++row)) << "the menu still reads keys";
  }
  EXPECT_EQ(session.wait_for_exit(0ms), "still running");
}

TEST_F(SpineJourney, HelpKeysShowSectionsOneAndTwoThenTheMenuAgain) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  session.press({"q"});
  ASSERT_TRUE(menu_at(11));
  for (const char* help_key : {"F1", "M-h"}) {
    SCOPED_TRACE(help_key);
    session.press({help_key});
    ASSERT_TRUE(page(kSection1));
    session.press({"Enter"});
    ASSERT_TRUE(page(kSection2));
    session.press({"Enter"});
    ASSERT_TRUE(menu_at(11)) << "the bar stays where it was";
  }
}

TEST_F(SpineJourney, HelpMenuShowsSectionsUntilLeft) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  for (const char* leave_key : {"Escape", "C-c"}) {
    SCOPED_TRACE(leave_key);
    session.press({"h"});
    ASSERT_TRUE(menu_at(13));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_until("help menu",
                                   [](const Screen& s) { return help_menu_shown(s, kEnglish); }));
    session.press({"s", "Enter"});
    ASSERT_TRUE(page(kSection2));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kEnglish.help_prompt));
    session.press({"o", "Enter"});
    ASSERT_TRUE(page(kSection17));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kEnglish.help_prompt));
    session.press({leave_key});
    ASSERT_TRUE(menu_at(8));
  }
}

TEST_F(SpineJourney, ExitEntryEndsWithStatusZeroAndTheTerminalAsFound) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  session.press({"x"});
  ASSERT_TRUE(menu_at(14));
  session.press({"Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
  EXPECT_EQ(session.terminal_modes(), kRestoredModes);
  const Screen after = session.capture();
  EXPECT_TRUE(blank(after)) << after.dump();
  EXPECT_FALSE(std::filesystem::exists(session.work_dir() / "ZEPRAN.CNF"))
      << "starting without a configuration creates none";
  std::string made;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(session.home_dir())) {
    made += entry.path().string() + "\n";
  }
  EXPECT_EQ(made, "") << "the home folder stays as it was: no history, no settings";
}

TEST_F(SpineJourney, SwedishConfigurationInItsOwnColours) {
  {
    std::ofstream out(session.work_dir() / "ZEPRAN.CNF", std::ios::binary);
    out << testing_support::config_with_colours("15", "2", "5", "1");
  }
  const Colours white_on_green{'F', '2', '5'};  // magenta fields
  start(kSwedish, white_on_green);
  EXPECT_TRUE(status_line_shown(session.capture(), kSwedish, white_on_green));

  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8, kSwedish, white_on_green));
  session.press({"F1"});
  ASSERT_TRUE(page(kSection1, kSwedish));
  session.press({"Enter"});
  ASSERT_TRUE(page(kSection2, kSwedish));
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8, kSwedish, white_on_green));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
  EXPECT_EQ(session.terminal_modes(), kRestoredModes);
}

// A signal while the menu is up still gives the terminal back as it was found.
class SignalJourney : public SpineJourney, public ::testing::WithParamInterface<int> {};

TEST_P(SignalJourney, RestoresTheTerminal) {
  start();
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(8));
  session.send_signal(GetParam());
  EXPECT_NE(session.wait_for_exit(), "still running");
  EXPECT_EQ(session.terminal_modes(), kRestoredModes);
  const Screen after = session.capture();
  EXPECT_TRUE(blank(after)) << after.dump();
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, SignalJourney, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& test) {
                           return test.param == SIGTERM ? "Term" : "HangUp";
                         });

}  // namespace
}  // namespace journeys
