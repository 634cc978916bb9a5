#pragma once

#include <cstdint>
#include <string_view>

#include "tui/bilingual.hpp"

namespace tui {

struct Ui;

inline constexpr int kMessageCount = 16;

// The numbered message texts, 1 to 16.
const Bilingual& message_text(int number);

// A rising beep, then the text blinking in the boxed "Error !" window, until a
// key is pressed (its code in last_key, unchanged). Texts are code page 437.
// Leaves the blinking text colour on a black background.
void show_message(Ui& ui, std::string_view text);
// Message n of the table in the current language.
void show_error(Ui& ui, int number);

// Failures beyond the numbered table, shown in the same box.
inline constexpr Bilingual kReportNotWritten = {"  The report file cannot be written !",
                                                "  Rapportfilen kan inte skrivas !"};
inline constexpr Bilingual kOutputNotWritten = {"  The output file cannot be written !",
                                                "  Utfilen kan inte skrivas !"};
void show_error(Ui& ui, const Bilingual& text);

}  // namespace tui
