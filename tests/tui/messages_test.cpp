#include "tui/messages.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

using Kind = platform::ScriptedSpeaker::Event::Kind;
using testing_support::ScriptedMachine;

class MessageBox : public testing::Test {
 protected:
  MessageBox() : ui(machine.devices()) { reset_window_stack(ui); }

  // Shows the message and looks at the box while it waits for its key.
  void show_and_hold(std::string_view text) {
    EXPECT_TRUE(testing_support::waits_for_key([&] { show_message(ui, text); }));
  }
  std::string box_row(int row) { return machine.text(row, 15, 58); }

  ScriptedMachine machine;
  Ui ui;
};

TEST_F(MessageBox, ShortMessageUnderTheBlinkingHeading) {
  EXPECT_TRUE(testing_support::waits_for_key([&] { show_error(ui, 2); }));
  EXPECT_EQ(box_row(21), "                Error !                     ");
  EXPECT_EQ(box_row(22), " Illegal character in QTH locator           ");
  EXPECT_EQ(machine.screen.at(31, 21).attribute, 0x4E | 0x80);  // blinking yellow on red
  EXPECT_EQ(machine.screen.at(16, 22).attribute, 0x4E | 0x80);
  EXPECT_EQ(machine.screen.at(14, 20).attribute, 0x4E);  // the frame does not blink
  EXPECT_EQ(machine.text(20, 14, 15), "╒═");
}

TEST_F(MessageBox, RisingBeepThenSilenceBeforeTheKey) {
  machine.keyboard.type("y");
  show_error(ui, 2);
  const auto& events = machine.speaker.events();
  ASSERT_EQ(events.size(), 153u);
  for (int step = 0; step < 152; ++step) {
    EXPECT_EQ(events[step],
              (platform::ScriptedSpeaker::Event{Kind::tone, 740u + 5u * step, 1ul + step}));
  }
  EXPECT_EQ(events.back().kind, Kind::silence);
  EXPECT_EQ(events.back().at_ms, 152u);
}

TEST_F(MessageBox, LongMessagesBreakAtTheHyphen) {
  show_and_hold(in_language(0, message_text(8)));
  EXPECT_EQ(box_row(21), " WARNING !  You must give the personal con- ");
  EXPECT_EQ(box_row(22), "   figuration data                          ");
}

TEST_F(MessageBox, SwedishHeadingAndBreaks) {
  ui.settings.language = 1;
  show_and_hold(in_language(1, message_text(16)));
  EXPECT_EQ(box_row(21), " Kommando format inte tillåtet eller men-   ");
  EXPECT_EQ(box_row(22), "  ingsfullt                                 ");
}

TEST_F(MessageBox, SwedishMessageEightBreaksAfterPersonliga) {
  ui.settings.language = 1;
  EXPECT_TRUE(testing_support::waits_for_key([&] { show_error(ui, 8); }));
  EXPECT_EQ(box_row(21), " Varning !  Du måste ange dina personliga   ");
  EXPECT_EQ(box_row(22), "  uppgifter !                               ");
}

TEST_F(MessageBox, SwedishHeading) {
  ui.settings.language = 1;
  show_and_hold("x");
  EXPECT_EQ(box_row(21), "                Fel  !!                     ");
}

TEST_F(MessageBox, QuestionAfter46BlanksStandsAloneOnTheSecondRow) {
  show_and_hold(std::string(46, ' ') + "Start a new log ?");
  EXPECT_EQ(box_row(21), std::string(44, ' '));
  EXPECT_EQ(box_row(22), "   Start a new log ?                        ");
}

TEST_F(MessageBox, KeyStaysAsReadAndTheScreenComesBack) {
  const auto before = machine.screen.cells();
  machine.keyboard.type("y<F1>");
  show_error(ui, 5);
  EXPECT_EQ(ui.last_key, 'y');
  EXPECT_EQ(machine.screen.cells(), before);
  show_error(ui, 5);
  EXPECT_EQ(ui.last_key, 0);
  EXPECT_EQ(machine.keyboard.read_key(), 59);          // the second code is still pending
  EXPECT_EQ(machine.screen.attribute(), 0x0E | 0x80);  // blinking text colour on black
}

}  // namespace
}  // namespace tui
