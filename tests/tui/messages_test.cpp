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
  EXPECT_TRUE(testing_support::waits_for_key([&] { show_error(ui, Message::locator_character); }));
  EXPECT_EQ(box_row(21), "                Error !                     ");
  EXPECT_EQ(box_row(22), " Illegal character in QTH locator           ");
  EXPECT_EQ(machine.screen.at(31, 21).attribute, 0x4E | 0x80);  // blinking yellow on red
  EXPECT_EQ(machine.screen.at(16, 22).attribute, 0x4E | 0x80);
  EXPECT_EQ(machine.screen.at(14, 20).attribute, 0x4E);  // the frame does not blink
  EXPECT_EQ(machine.text(20, 14, 15), "╒═");
}

TEST_F(MessageBox, RisingBeepThenSilenceBeforeTheKey) {
  machine.keyboard.type("y");
  show_error(ui, Message::locator_character);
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
  show_and_hold(station::in_language(0, message_text(Message::configuration_missing)));
  EXPECT_EQ(box_row(21), " WARNING !  You must give the personal con- ");
  EXPECT_EQ(box_row(22), "   figuration data                          ");
}

TEST_F(MessageBox, SwedishHeadingAndBreaks) {
  ui.settings.language = 1;
  show_and_hold(station::in_language(1, message_text(Message::command_not_valid)));
  EXPECT_EQ(box_row(21), " Kommando format inte tillåtet eller men-   ");
  EXPECT_EQ(box_row(22), "  ingsfullt                                 ");
}

TEST_F(MessageBox, SwedishMessageEightBreaksAfterPersonliga) {
  ui.settings.language = 1;
  EXPECT_TRUE(
      testing_support::waits_for_key([&] { show_error(ui, Message::configuration_missing); }));
  EXPECT_EQ(box_row(21), " Varning !  Du måste ange dina personliga   ");
  EXPECT_EQ(box_row(22), "  uppgifter !                               ");
}

// The texts as the operator reads them in the box: the second row, after the
// first when the text has scrolled the heading away.
TEST_F(MessageBox, EveryNumberedTextInBothLanguages) {
  const struct {
    Message message;
    const char* english;
    const char* swedish;
  } cases[] = {
      {Message::help_file_missing, "There is not any (ZEPRAN.HLP) on disk",
       "Det finns ingen (ZEPRAN.HLP) på disk:en"},
      {Message::locator_character, "Illegal character in QTH locator",
       "Otillåtet tecken i QTH locatorn"},
      {Message::locator_length, "Illegal QTH locator. Number of character",
       "Otillåten QTH locator. Antalet tecken"},
      {Message::bad_character, "     Illegal input Character", "     Otillåtet tecken skrivet"},
      {Message::nothing_written, "   Try again, you must write something",
       "   Försök igen, du måste skriva något"},
      {Message::bad_latitude, "        Illegal Latitude", "        Otillåten Latitud"},
      {Message::bad_longitude, "        Illegal Longitude", "        Otillåten Longitud"},
      {Message::configuration_missing,
       "WARNING !  You must give the personal con-    figuration data",
       "Varning !  Du måste ange dina personliga     uppgifter !"},
      {Message::printer_not_ready, "       Printer not ready !", "       Skrivaren inte redo !"},
      {Message::file_not_found, " File not found !   Try again !",
       "  Filen finns inte ! Försök igen !"},
      {Message::no_configuration, "    No config data given !", "    Inget config data givet !"},
      {Message::no_qso_records, "    No QSO records stored !", "    Inga QSO records lagrade !"},
      {Message::must_write_something, " You must write something ! Try again !",
       " Du måste skriva något, försök igen !"},
      {Message::minutes_too_large, " Ilegal time !  minute greater than 59",
       " Otillåten tid, minuter större än 59"},
      {Message::time_out_of_range, "Ilegal time !  Time between 0 and 23.59",
       "Otillåten tid !  Tid mellan 0 och 23.59"},
      {Message::command_not_valid, "Command Format not valid or meaningful",
       "Kommando format inte tillåtet eller men-     ingsfullt"},
  };
  const char* const headings[] = {"                Error !", "                Fel  !!"};
  for (const auto& c : cases) {
    for (const station::Language language : {0, 1}) {
      SCOPED_TRACE(c.english);
      ScriptedMachine box_machine;
      Ui box_ui(box_machine.devices());
      reset_window_stack(box_ui);
      box_ui.settings.language = language;
      ASSERT_TRUE(testing_support::waits_for_key([&] { show_error(box_ui, c.message); }));
      std::string first = box_machine.text(21, 15, 58), second = box_machine.text(22, 15, 58);
      std::string shown = first.starts_with(headings[language]) ? second : first + second;
      shown.erase(shown.find_last_not_of(' ') + 1);
      EXPECT_EQ(shown, std::string(" ") + (language == 0 ? c.english : c.swedish));
    }
  }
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
  show_error(ui, Message::nothing_written);
  EXPECT_EQ(ui.last_key, 'y');
  EXPECT_EQ(machine.screen.cells(), before);
  show_error(ui, Message::nothing_written);
  EXPECT_EQ(ui.last_key, 0);
  EXPECT_EQ(machine.keyboard.read_key(), 59);          // the second code is still pending
  EXPECT_EQ(machine.screen.attribute(), 0x0E | 0x80);  // blinking text colour on black
}

}  // namespace
}  // namespace tui
