// The real program in a real terminal: the four calculator screens of the main menu.

#include <gtest/gtest.h>

#include <string>

#include "journeys/journey_test.hpp"
#include "journeys/tmux_session.hpp"

namespace journeys {
namespace {

constexpr auto kMainPrompt = " Please enter your choice !";

class CalculatorJourney : public JourneyTest {
 protected:
  // Starts the program and opens the main menu's entry under its hot letter,
  // waiting until the screen's title is on its row from column 9.
  void open(const char* letter, int title_row, const std::string& title) {
    session.start(ZEPRAN_BINARY);
    ASSERT_TRUE(session.wait_for("Welcome"));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kMainPrompt));
    session.press({letter, "Enter"});
    ASSERT_TRUE(session.shows(title_row, 9, title));
  }

  // Leaves the screen and waits for the main menu without the screen's prompt.
  void leave_to_main_menu(const char* key, const std::string& prompt) {
    session.press({key});
    ASSERT_TRUE(session.wait_until("main menu without the screen", [&](const Screen& s) {
      return s.contains(kMainPrompt) && !s.contains(prompt);
    }));
    session.press({"x", "Enter"});
    EXPECT_EQ(session.wait_for_exit(), "exited 0");
  }
};

TEST_F(CalculatorJourney, LocatorPathFromJo89ToFn20AndARefusedLocator) {
  open("c", 6, " Direction and distance from QTH");
  enter({"jo89", "fn20"});
  ASSERT_TRUE(session.shows(12, 9, " From JO89 to FN20  6345 km 295 deg"));
  Screen s = session.capture();
  EXPECT_EQ(s.text(8, 39, 46), "JO89    ") << s.dump();
  EXPECT_EQ(s.backgrounds(8, 39, 46), "44444444");
  EXPECT_EQ(s.backgrounds(12, 9, 49), std::string(41, '1'));

  enter({"jå"});
  ASSERT_TRUE(session.wait_for("Illegal character in QTH locator"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the message box closed",
                                 [](const Screen& screen) { return !screen.contains("Error !"); }));
  enter({"jo89"});
  ASSERT_TRUE(session.shows(12, 9, " From JO89 to JO89     0 km   0 deg   "));
  leave_to_main_menu("Escape", "home  QTH-locator:");
}

TEST_F(CalculatorJourney, CoordinatePathBetweenTwoSubSquareCentres) {
  open("d", 5, " Direction and distance from longitude and latitude");
  enter({"17", "0", "0", "59", "30", "0", "18", "0", "0", "59", "30", "0"});
  ASSERT_TRUE(session.shows(17, 9, "      Distance is   56.6 km  Direction is 90 deg."));
  const Screen s = session.capture();
  EXPECT_EQ(s.text(14, 9, 52), "  From long.   17,  0,  0   lat.  59, 30,  0") << s.dump();
  EXPECT_EQ(s.text(15, 9, 52), "  To   long.   18,  0,  0   lat.  59, 30,  0");
  EXPECT_EQ(s.text(8, 39, 61), " 17        0        0  ");
  EXPECT_EQ(s.text(11, 39, 61), std::string(23, ' '));
  EXPECT_EQ(s.backgrounds(11, 39, 43), "44444");
  leave_to_main_menu("C-c", "home longitude:");
}

TEST_F(CalculatorJourney, LocatorDeterminationAndALongitudeOffTheGrid) {
  open("q", 6, "         QTH locator determination");
  enter({"18", "0", "0", "59", "30", "0"});
  ASSERT_TRUE(session.shows(14, 11, "           QTH-locator is : JO99AM"));
  EXPECT_TRUE(session.shows(12, 11, "  Longitude  18,  0,  0  Latitude  59, 30,  0"));

  enter({"180", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(session.wait_for("Illegal Longitude"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the rows cleared, the result kept", [](const Screen& s) {
    return !s.contains("Error !") && s.text(9, 39, 61) == std::string(23, ' ') &&
           s.text(10, 39, 61) == std::string(23, ' ') && s.contains("QTH-locator is : JO99AM");
  }));
  leave_to_main_menu("Escape", "your  longitude:");
}

TEST_F(CalculatorJourney, LocatorConversionShowsTheSouthWestCorner) {
  open("l", 6, " Convert QTH-locator to longitude and latitude");
  enter({"jo89"});
  ASSERT_TRUE(session.shows(10, 10, "              QTH-locator JO89"));
  const Screen s = session.capture();
  EXPECT_EQ(s.text(12, 10, 50), "    Longitude:  16, 0   Latitude:   59, 0") << s.dump();
  EXPECT_EQ(s.text(8, 36, 43), std::string(8, ' ')) << "the field is empty for the next one";
  EXPECT_EQ(s.backgrounds(8, 36, 43), "44444444");
  leave_to_main_menu("Escape", "Enter your QTH-locator :");
}

}  // namespace
}  // namespace journeys
