#include "tui/help_viewer.hpp"

#include <array>

#include "platform/files/text_file.hpp"
#include "station/bilingual.hpp"
#include "station/program_files.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

// Section 18, the export form, 19, the suggestions, 20, the export form's second page,
// 21, the keyer, and 22, the station log, follow the lines of the sections before them.
constexpr std::array<HelpSection, kHelpSectionCount> kSections = {{
    {1, 18},   {19, 18},  {38, 10},  {47, 17},  {64, 18},  {82, 16},  {97, 13}, {110, 11},
    {122, 20}, {142, 15}, {82, 4},   {82, 15},  {74, 9},   {157, 14}, {172, 9}, {181, 6},
    {172, 15}, {188, 20}, {208, 20}, {228, 19}, {247, 16}, {263, 11},
}};

// Far more than both help files hold.
constexpr long kHelpFileBytes = 256 * 1024;
constexpr station::Bilingual kPrompt = {"    PRESS ANY KEY TO CONTINUE !",
                                        " TRYCK VALFRI TANGENT FÖR ATT FORTSÄTTA"};

}  // namespace

HelpSection help_section(int section) {
  return kSections.at(section - 1);
}

std::string_view help_file_name(station::Language language) {
  return station::is_english(language) ? station::kEnglishHelpName : station::kSwedishHelpName;
}

void show_help(Ui& ui, int section) {
  const auto [skipped, shown] = help_section(section);
  platform::TextReader file(ui.machine.file_system);
  const auto path = ui.machine.files.find_data_file(help_file_name(ui.settings.language));
  if (!path || !file.open(*path, kHelpFileBytes)) {
    show_error(ui, Message::help_file_missing);
    return;
  }
  for (int line = 0; line < skipped; ++line) file.read_line(kHelpLineLimit);

  auto& screen = ui.screen();
  use_window_colours(ui);
  open_window(ui, 3, 2, 77, shown + 5);
  for (int line = 0; line < shown; ++line) {
    screen.write_line(file.read_line(kHelpLineLimit).value_or(""));
  }
  screen.line_break();
  screen.write(station::in_language(ui.settings.language, kPrompt));
  read_key(ui);
  close_window(ui);
}

}  // namespace tui
