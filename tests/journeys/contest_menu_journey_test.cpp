// The real program in a real terminal: the contest menu, the configuration
// form and the definitions that follow a contest log.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

constexpr auto kFormInstructions = "  Enter your personal data. If data is ok use cursor for move";

class ContestMenuJourney : public JourneyTest {
 protected:
  // With a home locator, so that the report after a contest entry shows no message.
  void write_config() {
    std::ofstream out(session.work_dir() / "ZEPRAN.CNF", std::ios::binary);
    out << testing_support::config_image(
        {"", "", "", "JO99AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  }

  // The welcome window, then the main menu's contest entry.
  void open_contest_menu() { journeys::open_contest_menu(session); }

  // The contest menu, no message box over it, with the bar on `row` in the field colour.
  ::testing::AssertionResult menu_at(int row, const std::string& prompt = kMainMenuPrompt,
                                     char field = '4') {
    return session.wait_until("contest menu on row " + std::to_string(row), [&](const Screen& s) {
      return s.shows(6, 7, prompt) && !s.contains("Error !") && s.at(8, row).background == field &&
             (row == 8 || s.at(8, 8).background != field);
    });
  }

  // The editor of a new log, then Esc.
  void leave_new_log_editor() {
    ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered, new log"));
    escape();
  }

  // The report that ends every contest entry, and the key its completion waits for.
  void finish_report() {
    ASSERT_TRUE(session.wait_for(" Log for the contest is saved on disk !"));
    session.press({"Enter"});
  }
};

TEST_F(ContestMenuJourney, ConfigurationFormCreatesTheFileAndSwitchesToSwedish) {
  open_contest_menu();
  ASSERT_TRUE(session.wait_for("figuration data")) << "message 8 without ZEPRAN.CNF";
  session.press({"Enter"});
  ASSERT_TRUE(menu_at(13)) << "the bar on the configuration entry";
  session.press({"Enter"});
  ASSERT_TRUE(session.shows(3, 4, kFormInstructions));
  ASSERT_TRUE(session.shows(18, 4, " Page length: 62  ( on your printer )"))
      << "a new file's values";

  enter({"Ann Smith", "qa1xyz"});
  ASSERT_TRUE(session.shows(7, 18, "QA1XYZ "));
  enter({"Main Street 1", "jo8"});
  ASSERT_TRUE(session.wait_for("Illegal QTH locator. Number of character"));
  session.press({"Enter"});
  enter({"jo89xj"});
  ASSERT_TRUE(session.shows(9, 18, "JO89XJ "));
  for (int row = 10; row < 20; ++row) session.press({"Down"});
  enter({"8"});  // out of the background's range: refused without a message
  ASSERT_TRUE(session.wait_until("the background row offered again", [](const Screen& s) {
    return s.at(18, 20).background == '4' && s.text(20, 18, 19) == "1 ";
  }));
  enter({"2", "5"});
  ASSERT_TRUE(session.wait_until("the language row in the new colours", [](const Screen& s) {
    return s.at(18, 22).background == '5' && s.at(18, 21).glyph == "5" &&
           s.at(18, 21).background == '2';
  }));
  enter({"1"});
  ASSERT_TRUE(session.shows(22, 4, " Language   : 1   ( 0=English, 1=Swedish )"))
      << "the labels stay as drawn";

  escape();
  ASSERT_TRUE(menu_at(13, " Välj ett alternativ !", '5')) << "the next screen is Swedish";
  const Screen swedish = session.capture();
  EXPECT_EQ(swedish.text(13, 7, 62), " sätt dina personliga uppgifter oCh programinställningar")
      << swedish.dump();
  EXPECT_EQ(swedish.text(4, 67, 67), "╕") << "the Swedish frame";

  const std::string config = file("ZEPRAN.CNF");
  ASSERT_EQ(config.size(), 1173u);
  EXPECT_EQ(config.substr(0, 10),
            "\x09"
            "Ann Smith");
  EXPECT_EQ(config.substr(69, 7), "\x06QA1XYZ");
  EXPECT_EQ(config.substr(3 * 69, 7), "\x06JO89XJ");
  EXPECT_EQ(config.substr(14 * 69, 2),
            "\x01"
            "2");
  EXPECT_EQ(config.substr(15 * 69, 2),
            "\x01"
            "5");
  EXPECT_EQ(config.substr(16 * 69, 2),
            "\x01"
            "1");

  escape();
  ASSERT_TRUE(session.wait_for(" Ange ditt val !"));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

TEST_F(ContestMenuJourney, VhfEntryRunsTheEditorThenTheQuestionsAndComesBack) {
  write_config();
  open_contest_menu();
  ASSERT_TRUE(menu_at(8));
  session.press({"v"});
  ASSERT_TRUE(menu_at(10));
  session.press({"Enter"});
  leave_new_log_editor();
  ASSERT_TRUE(session.shows(7, 9, "      Please answer the questions !"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for("You must write something ! Try again !"));
  session.press({"Enter"});
  enter({"Field Day", "2024-06-01"});
  ASSERT_TRUE(session.shows(11, 29, "2024-06-01"));
  session.press({"Enter"});
  finish_report();
  ASSERT_TRUE(menu_at(10)) << "back with the VHF entry highlighted";
  const Screen menu = session.capture();
  EXPECT_FALSE(menu.contains("Please answer")) << menu.dump();
  EXPECT_EQ(menu.text(24, 1, 80), std::string(80, ' ')) << "the editor's key line is gone";
  EXPECT_TRUE(std::filesystem::exists(session.work_dir() / "QTHREC.REC"));

  // Again, leaving the questions at once.
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for("( Y or N )")) << "the log exists now";
  session.press({"n"});
  ASSERT_TRUE(session.shows(5, 10, "QSO to bee entered, new log"));
  escape();
  ASSERT_TRUE(session.shows(7, 9, "      Please answer the questions !"));
  escape();
  finish_report();
  ASSERT_TRUE(menu_at(10));
  escape();
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

TEST_F(ContestMenuJourney, FreeFormatEntryAsksForChoicesBonusAndRig) {
  write_config();
  open_contest_menu();
  ASSERT_TRUE(menu_at(8));
  session.press({"Enter"});
  leave_new_log_editor();
  ASSERT_TRUE(session.shows(17, 4, "                    Your choice :"));
  enter({"ab"});
  ASSERT_TRUE(session.wait_for("Command Format not valid or meaningful"));
  session.press({"Enter"});
  enter({"ad"});
  ASSERT_TRUE(session.shows(18, 4, " Factor for the variable points :             ( bonus )"));
  ASSERT_TRUE(session.shows(17, 37, "AD "));
  enter({"5"});
  ASSERT_TRUE(session.shows(18, 37, "  5 "));
  enter({"Cup", "1.6.24", "vhf"});
  ASSERT_TRUE(session.shows(21, 37, "VHF "));
  const Screen form = session.capture();
  EXPECT_EQ(form.backgrounds(21, 37, 41), "11111") << form.dump();
  EXPECT_EQ(form.at(37, 22).background, '1') << "the closing position keeps the background";
  session.press({"Enter"});
  finish_report();
  ASSERT_TRUE(menu_at(8));
  escape();
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");
}

}  // namespace
}  // namespace journeys
