#include "tui/messages.hpp"

#include <array>
#include <string>

#include "platform/colours.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

// The leading blanks centre a text in the box; the runs of blanks in 8 and 16
// break a hyphenated word exactly at the box's edge.
constexpr std::array<station::Bilingual, kMessageCount> kMessages = {{
    {"There is not any (ZEPRAN.HLP) on disk", "Det finns ingen (ZEPRAN.HLP) på disk:en"},
    {"Illegal character in QTH locator", "Otillåtet tecken i QTH locatorn"},
    {"Illegal QTH locator. Number of character", "Otillåten QTH locator. Antalet tecken"},
    {"     Illegal input Character", "     Otillåtet tecken skrivet"},
    {"   Try again, you must write something", "   Försök igen, du måste skriva något"},
    {"        Illegal Latitude", "        Otillåten Latitud"},
    {"        Illegal Longitude", "        Otillåten Longitud"},
    {"WARNING !  You must give the personal con-    figuration data",
     "Varning !  Du måste ange dina personliga     uppgifter !"},
    {"       Printer not ready !", "       Skrivaren inte redo !"},
    {" File not found !   Try again !", "  Filen finns inte ! Försök igen !"},
    {"    No config data given !", "    Inget config data givet !"},
    {"    No QSO records stored !", "    Inga QSO records lagrade !"},
    {" You must write something ! Try again !", " Du måste skriva något, försök igen !"},
    {" Ilegal time !  minute greater than 59", " Otillåten tid, minuter större än 59"},
    {"Ilegal time !  Time between 0 and 23.59", "Otillåten tid !  Tid mellan 0 och 23.59"},
    {"Command Format not valid or meaningful",
     "Kommando format inte tillåtet eller men-     ingsfullt"},
}};

constexpr station::Bilingual kHeading = {"                Error !", "                Fel  !!"};

constexpr unsigned kBeepFrom = 740, kBeepStep = 5, kBeepUntil = 1500;
// The longest text the box takes; message texts are copied into a text of 70.
constexpr size_t kMessageCapacity = 254, kErrorCapacity = 70;

void rising_beep(platform::Speaker& speaker) {
  for (unsigned hertz = kBeepFrom; hertz < kBeepUntil; hertz += kBeepStep) {
    speaker.pause(1);
    speaker.tone(hertz);
  }
}

}  // namespace

const station::Bilingual& message_text(Message message) {
  return kMessages.at(static_cast<size_t>(message) - 1);
}

void show_message(Ui& ui, std::string_view text) {
  auto& screen = ui.screen();
  rising_beep(ui.machine.speaker);
  use_field_colours(ui);
  open_window(ui, 14, 20, 59, 23);
  screen.set_text_colour(ui.settings.text_colour + platform::colour::blink);
  screen.write_line(station::in_language(ui.settings.language, kHeading));
  screen.write(' ');
  screen.write(text.substr(0, kMessageCapacity));
  ui.machine.speaker.silence();
  read_key(ui);
  screen.set_background(platform::colour::black);
  close_window(ui);
}

void show_error(Ui& ui, Message message) {
  show_error(ui, message_text(message));
}

void show_error(Ui& ui, const station::Bilingual& text) {
  std::string shown = station::in_language(ui.settings.language, text);
  if (shown.size() > kErrorCapacity) shown.resize(kErrorCapacity);
  show_message(ui, shown);
}

}  // namespace tui
