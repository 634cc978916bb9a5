// The real program in tmux, whose terminal has no sixel graphics: the map of
// worked squares in half blocks over the QSO editor, its numbers in text,
// and the aids panel flagging a new square as its locator is typed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "contest/log/qso_test_records.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

class MapJourney : public JourneyTest {
 protected:
  void SetUp() override {
    suggestions_off();  // the fields typed one by one
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_image(
               {"", "", "", "JO89SJ", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
    std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary) << contest::log_of(
        {contest::stored({144, "SM5ABC", 12.3, "59", "59", "KP20LE", "SSB", ""})});
  }

  // The aids panel's square line.
  ::testing::AssertionResult square_line_reads(const std::string& text) {
    return session.wait_until("square line \"" + text + "\"", [&](const Screen& s) {
      return s.text(9, 48, 78).starts_with(" " + text + "  ") ||
             (text.empty() && s.text(9, 48, 78) == std::string(31, ' '));
    });
  }
};

TEST_F(MapJourney, TheMapComesAndGoesOnAltMWithTheQsoBeingTypedAndShowsAStoredQsoAtOnce) {
  open_vhf_editor(session);
  ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
  session.press({"n"});
  ASSERT_TRUE(session.wait_for("QSO to bee entered (   2)"));
  enter({"", "oh2xy", "1300", "59", "59"});
  session.type("jo7");
  ASSERT_TRUE(square_line_reads(""));
  session.type("9");
  ASSERT_TRUE(square_line_reads("New square JO79"));
  session.press({"BSpace"});
  ASSERT_TRUE(square_line_reads(""));
  session.type("9");
  ASSERT_TRUE(square_line_reads("New square JO79"));

  session.press({"M-m"});
  // The numbers in the page's last rows: 2 m shown, one QSO in one square.
  ASSERT_TRUE(session.wait_until("the map", [](const Screen& s) {
    return s.row(25).starts_with("O 2m   Tab: next band   Esc: back") &&
           s.row(23).starts_with(">O 2m        1       1") &&
           s.row(24).starts_with("Path JO89SJ to JO79:");
  })) << session.capture().dump();
  // Half blocks above them.
  EXPECT_TRUE(session.capture().contains("\u2580") || session.capture().contains("\u2584"));

  escape();
  ASSERT_TRUE(session.wait_until("the form again", [](const Screen& s) {
    return s.shows(5, 10, "QSO to bee entered") && s.contains("QTH-locator :  jo79 ");
  })) << session.capture().dump();
  enter({"aa", ""});
  ASSERT_TRUE(session.wait_for("QSO to bee entered (   3)"));
  session.press({"M-m"});
  ASSERT_TRUE(session.wait_until("the map with the new QSO", [](const Screen& s) {
    return s.row(23).starts_with(">O 2m        2       2");
  })) << session.capture().dump();
  session.press({"M-m"});
  ASSERT_TRUE(session.wait_for("QSO to bee entered (   3)"));
  EXPECT_EQ(contest::records_in(file("QTHREC.REC")).back().locator, "JO79AA");
}

// Without colours there are no half blocks: the text map, a letter a band.
TEST_F(MapJourney, ATerminalWithoutColoursShowsTheTextMap) {
  session.add_environment("NO_COLOR=1");
  open_vhf_editor(session);
  ASSERT_TRUE(session.wait_for(" Delete old file ? ( Y or N )"));
  session.press({"n"});
  ASSERT_TRUE(session.wait_for("QSO to bee entered (   2)"));
  session.press({"M-m"});
  // Fields I to K and N to P in the 21 rows above the text: KP20 one row
  // above home's JO89, four columns east.
  ASSERT_TRUE(session.wait_until("the text map", [](const Screen& s) {
    return s.row(25).starts_with("O 2m   Tab: next band") && s.contains("@") &&
           s.text(4, 26, 55) == std::string(30, '.');
  })) << session.capture().dump();
  const Screen map = session.capture();
  int home_row = 0, home_column = 0;
  for (int row = 1; row <= 21; ++row) {
    const size_t at = map.row(row).find('@');
    if (at != std::string::npos) home_row = row, home_column = static_cast<int>(at) + 1;
  }
  ASSERT_GT(home_row, 0);
  EXPECT_EQ(map.text(home_row - 1, home_column + 4, home_column + 4), "O") << map.dump();
  escape();
  ASSERT_TRUE(session.wait_for("QSO to bee entered (   2)"));
}

}  // namespace
}  // namespace journeys
