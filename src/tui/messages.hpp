#pragma once

#include <cstdint>
#include <string_view>

#include "station/bilingual.hpp"

namespace tui {

struct Ui;

// The numbered messages, 1 to 16.
enum class Message : uint8_t {
  help_file_missing = 1,
  locator_character,
  locator_length,
  bad_character,
  nothing_written,
  bad_latitude,
  bad_longitude,
  configuration_missing,
  printer_not_ready,
  file_not_found,
  no_configuration,
  no_qso_records,
  must_write_something,
  minutes_too_large,
  time_out_of_range,
  command_not_valid,
};
inline constexpr int kMessageCount = 16;

const station::Bilingual& message_text(Message message);

// A rising beep, then the text blinking in the boxed "Error !" window, until a
// key is pressed (its code in last_key, unchanged). Texts are code page 437.
// Leaves the blinking text colour on a black background.
void show_message(Ui& ui, std::string_view text);
// The numbered message in the current language.
void show_error(Ui& ui, Message message);

// Failures beyond the numbered table, shown in the same box; short enough
// to keep the box's heading, and centred by their leading blanks.
inline constexpr station::Bilingual kConfigNotWritten = {"      ZEPRAN.CNF cannot be written !",
                                                         "      ZEPRAN.CNF kan inte skrivas !"};
inline constexpr station::Bilingual kReportNotWritten = {"  The report file cannot be written !",
                                                         "  Rapportfilen kan inte skrivas !"};
inline constexpr station::Bilingual kOutputNotWritten = {"  The output file cannot be written !",
                                                         "  Utfilen kan inte skrivas !"};
void show_error(Ui& ui, const station::Bilingual& text);

// The warnings at start on a screen of fewer than 80 columns, and on one of 80
// columns but fewer than 25 rows,
// whose last row, the status line, is out of sight.
using StartWarning = station::Bilingual[2];
inline constexpr StartWarning kNarrowScreenWarning = {
    {"You need 80 char crt", "Du behöver 80 tecken per rad"},
    {"for this program, SORRY !", "för detta program, FÖRLÅT !"},
};
inline constexpr StartWarning kShortScreenWarning = {
    {"You need 25 lines on the screen", "Du behöver 25 rader på skärmen"},
    {"the status line is hidden, SORRY !", "statusraden syns inte, FÖRLÅT !"},
};

}  // namespace tui
