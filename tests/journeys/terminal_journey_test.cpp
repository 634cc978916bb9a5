// The real program on terminals other than a colour xterm: without colours,
// with NO_COLOR, told TERM=linux inside tmux, and of a type nobody knows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"

namespace journeys {
namespace {

// The program with these variables ("TERM=vt100") over those of the pane.
void start_with(TmuxSession& session, const std::vector<std::string>& variables) {
  std::vector<std::string> arguments = variables;
  arguments.emplace_back(ZEPRAN_BINARY);
  session.start("/usr/bin/env", arguments);
}

struct Monochrome {
  const char* name;
  std::vector<std::string> variables;
};

class MonochromeJourney : public JourneyTest, public ::testing::WithParamInterface<Monochrome> {};

// The menu's bar and the field being edited stand out from the window, though
// no colour is shown.
TEST_P(MonochromeJourney, HighlightAndFieldInReverse) {
  start_with(session, GetParam().variables);
  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  Screen menu = session.capture();
  const std::string first_entry = " Make different types of contest-log and store it on disk";
  ASSERT_TRUE(menu.shows(8, 5, first_entry)) << menu.dump();
  const int length = cells(first_entry);
  EXPECT_EQ(menu.reversed(8, 5, 4 + length), std::string(length, 'r')) << "the bar";
  EXPECT_EQ(menu.reversed(9, 5, 4 + length), std::string(length, '.')) << "the next entry";
  EXPECT_EQ(menu.reversed(6, 5, 66), std::string(62, '.')) << "the window";
  EXPECT_EQ(menu.backgrounds(8, 5, 66), std::string(62, '.')) << "no colour";

  session.press({"c", "Enter"});
  ASSERT_TRUE(session.shows(6, 9, " Direction and distance from QTH"));
  const Screen form = session.capture();
  EXPECT_EQ(form.reversed(8, 39, 46), "rrrrrrrr") << "the home locator's field\n" << form.dump();
  EXPECT_EQ(form.reversed(8, 9, 38), std::string(30, '.')) << "its label";
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeJourney,
                         ::testing::Values(Monochrome{"Vt100", {"TERM=vt100"}},
                                           Monochrome{"Vt220", {"TERM=vt220"}},
                                           Monochrome{"NoColor", {"NO_COLOR=1"}}),
                         [](const auto& test) { return std::string(test.param.name); });

class TerminalJourney : public JourneyTest {};

// tmux sends F1 as xterm does, which the linux console's description does not name.
TEST_F(TerminalJourney, F1IsHelpWhenToldTermLinuxInsideTmux) {
  start_with(session, {"TERM=linux"});
  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"F1"});
  EXPECT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE !")) << "a help page";
  session.press({"Enter"});  // the main menu's help has two pages
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the main menu again", [](const Screen& s) {
    return s.contains(kMainMenuPrompt) && !s.contains("PRESS ANY KEY");
  }));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

TEST(UnknownTerminalJourney, SaysWhatToInstallOrWhichTypeToUse) {
  TmuxSession session;
  start_with(session, {"TERM=xterm-nobody-knows"});
  EXPECT_EQ(session.wait_for_exit(), "exited 1");
  const std::string errors = session.program_errors();
  EXPECT_TRUE(errors.starts_with("zepran: ")) << errors;
  for (const char* part : {"xterm-nobody-knows", "ncurses-term", "TERM=xterm-256color"}) {
    EXPECT_NE(errors.find(part), std::string::npos) << part << " in " << errors;
  }
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_EQ(session.sanitizer_report(), "");
}

}  // namespace
}  // namespace journeys
