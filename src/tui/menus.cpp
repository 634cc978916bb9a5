#include "tui/menus.hpp"

#include <array>

#include "tui/menu.hpp"

namespace tui {
namespace {

constexpr std::array<MenuEntry, 7> kMainEntries = {{
    {'M',
     {" Make different types of contest-log and store it on disk",
      " utför Många olika typer av test-log:ar och lagra på disk"}},
    {'C',
     {" Calculate direction and distance from qth-locator",
      " beräkna riktning och avstånd utgående från qth-loCator"}},
    {'D',
     {" calculate Direction and distance from longitude and latitude",
      " beräkna riktning och avstånD från longitud och latitud"}},
    {'Q', {" Qth-locator determination", " bestäm Qth-locator"}},
    {'L',
     {" convert qth-locator to Longitude and latitude",
      " översätt qth-locator till Longitud och latitud"}},
    {'H', {" Help", " Hjälp"}},
    {'X', {" eXit from zepran, restart DOS", " eXit från zepran, starta DOS igen"}},
}};

constexpr std::array<MenuEntry, 11> kHelpEntries = {{
    {'I', {" common Information about this program", " allmän Information om detta program"}},
    {'S',
     {" Short description of the qth-locator system", " kort beskrivning av qth-locator Systemet"}},
    {'C',
     {" how to Calculate direction and distance from qth-locator",
      " hur beräknar du riktning och avstånd med hjälp av qth-loCator"}},
    {'D',
     {" how to calculate Direction and distance from longitude and latitude",
      " hur beräknar du riktning och avstånd från longituD och latitud"}},
    {'M',
     {" common description of contest-log Making",
      " allMän beskrivning av att göra test-log med detta program"}},
    {'E',
     {" Examples of contest-log making in free-format",
      " Exempel på att göra test-log, \"fritt\", efter eget önskat utseende"}},
    {'Q',
     {" how to make Qth-locator determination",
      " Qth-locator bestämning. beräkna din egen qth-locator"}},
    {'L',
     {" how to convert qth-locator to Longitude and latitude",
      " hur kan du konvertera qth-locator till Longitud och latitud"}},
    {'P',
     {" Program your favorite contest with dcl-file",
      " Programera dina favorit tester med dcl-fil"}},
    {'U', {" files Used in zepran program", " Unika filer som används i zepran programet"}},
    {'O',
     {" Output of contest-log on printer or file", " utskrift av test-lOg på printer eller fil"}},
}};

constexpr MenuLayout kMainMenu = {
    .english_frame = {4, 4, 67, 16},
    .swedish_frame = {4, 4, 67, 16},
    .prompt = {" Please enter your choice !", " Ange ditt val !"},
    .bar_left = 5,
    .bar_right = 66,
    .entries = kMainEntries,
    .help = MenuHelp::sections_1_and_2,
    .leaves_on_esc = false,
    .leaves_with_zero = false,
    .warns_without_config = false,
};

constexpr MenuLayout kHelpMenu = {
    .english_frame = {4, 4, 74, 20},
    .swedish_frame = {4, 4, 74, 20},
    .prompt = {" Help menu, Please enter your choice !", " Hjälp meny, välj ett alternativ !"},
    .bar_left = 5,
    .bar_right = 73,
    .entries = kHelpEntries,
    .help = MenuHelp::confirms,
    .leaves_on_esc = true,
    .leaves_with_zero = false,
    .warns_without_config = false,
};

// The help menu's last entry stands on row 18 but answers 24, so that the
// result less 7 is its help section.
constexpr int kLastHelpRow = 18, kLastHelpResult = 24;

}  // namespace

MainChoice main_menu(Ui& ui) {
  return static_cast<MainChoice>(run_menu(ui, kMainMenu, kFirstEntryRow));
}

uint8_t help_menu(Ui& ui) {
  const int row = run_menu(ui, kHelpMenu, kFirstEntryRow);
  return static_cast<uint8_t>(row == kLastHelpRow ? kLastHelpResult : row);
}

}  // namespace tui
