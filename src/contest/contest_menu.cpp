#include "contest/contest_menu.hpp"

#include <array>
#include <string>

#include "contest/exchange/exchange_formats.hpp"
#include "tui/menu.hpp"

namespace contest {
namespace {

const std::string kExportEnglish =
    " Export log-file as " + exchange_format_list({.between = ", ", .last = " or "});
const std::string kExportSwedish =
    " Exportera log-fil som " + exchange_format_list({.between = ", ", .last = " eller "});

const std::array<tui::MenuEntry, 9> kContestEntries = {{
    {'F',
     {" enter data and make contest-log in Free format",
      " inmatning och utförande av test-log i \"Fritt\" format"}},
    {'H',
     {" enter data for Hf test and make contest-log", " inmatning och utförande av Hf  test-log"}},
    {'V',
     {" enter data for Vhf test and make contest-log", " inmatning och utförande av Vhf test-log"}},
    {'U',
     {" enter data for Uhf test and make contest-log", " inmatning och utförande av Uhf test-log"}},
    {'S',
     {" enter data for Shf test and make contest-log", " inmatning och utförande av Shf test-log"}},
    {'C',
     {" enter new or change your personal Configuration",
      " sätt dina personliga uppgifter oCh programinställningar"}},
    {'P', {" Print log-file", " skriv log-fil på Printer"}},
    {'O',
     {" cOnvert log-file to 7 bit ASCII for PacketRadio",
      " Omvandla log-fil till 7 bit ASCII för PacketRadio"}},
    {'E', {kExportEnglish, kExportSwedish}},
}};

const tui::MenuLayout kContestMenu = {
    .english_frame = {6, 4, 63, 17},
    .swedish_frame = {6, 4, 67, 17},
    .prompt = {" Please enter your choice !", " Välj ett alternativ !"},
    .bar_left = 7,
    .bar_right = 62,
    .entries = kContestEntries,
    .help = tui::MenuHelp::section_5,
    .leaves_on_esc = true,
    .leaves_with_zero = true,
    .warns_without_config = true,
};

}  // namespace

ContestChoice contest_menu(tui::Ui& ui, uint8_t& remembered_row) {
  remembered_row = static_cast<uint8_t>(tui::run_menu(ui, kContestMenu, remembered_row));
  return static_cast<ContestChoice>(remembered_row);
}

}  // namespace contest
