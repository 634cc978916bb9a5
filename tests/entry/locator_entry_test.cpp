#include "entry/locator_entry.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"

namespace entry {
namespace {

using testing_support::ScriptedMachine;
using testing_support::waits_for_key;

class LocatorMessages : public testing::Test {
 protected:
  LocatorMessages() : ui(machine.devices()) { tui::reset_window_stack(ui); }

  ScriptedMachine machine;
  tui::Ui ui;
};

TEST_F(LocatorMessages, BadCharacterAndBadLengthAreReportedInTheBox) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{"JOA9", "Illegal character in QTH locator"},
               {"jo8", "Illegal QTH locator. Number of character"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    geo::Coordinates centre{1, 2};
    EXPECT_TRUE(waits_for_key([&] { decode_locator(ui, text, centre); }));
    EXPECT_EQ(machine.message(), c.message);
    EXPECT_EQ(centre, (geo::Coordinates{1, 2}));
  }
}

TEST_F(LocatorMessages, FailureReturnsFalseAfterTheKey) {
  std::string text = "sa";
  geo::Coordinates centre;
  machine.keyboard.type(" ");
  EXPECT_FALSE(decode_locator(ui, text, centre));
  EXPECT_EQ(text, "SA");
  EXPECT_FALSE(machine.speaker.events().empty());  // the beep of the box
}

TEST_F(LocatorMessages, AcceptedLocatorShowsNothing) {
  std::string text = "jo89";
  geo::Coordinates centre;
  EXPECT_TRUE(decode_locator(ui, text, centre));
  EXPECT_EQ(text, "JO89");
  EXPECT_EQ(centre, (geo::Coordinates{17, 59.5}));
  EXPECT_TRUE(machine.speaker.events().empty());
}

TEST_F(LocatorMessages, BadLongitudeBeforeBadLatitude) {
  const struct {
    geo::Coordinates point;
    const char* message;
  } cases[] = {{{180, 0}, "        Illegal Longitude"},
               {{0, -90}, "        Illegal Latitude"},
               {{-180, 90}, "        Illegal Longitude"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string locator = "old";
    EXPECT_TRUE(waits_for_key([&] { encode_locator(ui, c.point, locator); }));
    EXPECT_EQ(machine.message(), c.message);
    EXPECT_EQ(locator, "");
  }
}

TEST_F(LocatorMessages, EncodedPointShowsNothing) {
  std::string locator;
  machine.keyboard.type(" ");
  EXPECT_TRUE(encode_locator(ui, {18, 59.5}, locator));
  EXPECT_EQ(locator, "JO99AM");
  EXPECT_EQ(machine.keyboard.codes_left(), 1u);
}

}  // namespace
}  // namespace entry
