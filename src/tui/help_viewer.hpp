#pragma once

#include <string_view>

#include "station/station_settings.hpp"

namespace tui {

struct Ui;

inline constexpr int kHelpSectionCount = 22;
inline constexpr size_t kHelpLineLimit = 75;

// A section is a fixed range of lines of the help file.
struct HelpSection {
  int lines_skipped;
  int lines_shown;
};

HelpSection help_section(int section);
std::string_view help_file_name(station::Language language);

// Shows section 1 to 19 of the help file of the current language in a page
// and waits for a key; message 1 when the file cannot be opened.
void show_help(Ui& ui, int section);

}  // namespace tui
