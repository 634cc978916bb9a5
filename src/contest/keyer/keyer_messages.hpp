#pragma once

// The keyer's messages of ZEPRAN.CWM: one a line, the key and the text
// ("F4 {CALL} {RST} {NR}"), the fields in braces filled in from the QSO on
// the form when the message is sent; "CUT NUMBERS" on a line of its own
// sends the serial's 9 as N and its 0 as T. Blank lines and lines starting
// with ";" say nothing.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "station/program_files.hpp"

namespace contest {

using station::kKeyerMessagesName;
// The message keys F3 to F6, in this order.
inline constexpr size_t kMessageKeys = 4;
// The longest message text, in characters; a line of the file or the form.
inline constexpr size_t kLongestMessage = 70;

struct KeyerMessages {
  std::array<std::string, kMessageKeys> texts;
  bool cut_numbers = false;
};

// The messages a station starts with when it has no file: the ones the file
// that comes with the program holds.
KeyerMessages default_messages();

struct MessageFile {
  KeyerMessages messages;
  // The lines (counted from 1) that are no message, no option and no comment,
  // or that name a field there is none of; they are left out.
  std::vector<int> bad_lines;
};

// The file's lines; a message the file does not give is the default one.
MessageFile parse_message_file(std::span<const std::string> lines);

// The values the fields take, as the form holds them.
struct MessageFields {
  std::string my_call;     // {MYCALL}: the station's call of ZEPRAN.CNF
  std::string call;        // {CALL}: the call field as typed
  std::string report;      // {RST} and {NR}: the sent report with its serial
  std::string mode;        // the QSO's mode, which says where the report's serial starts
  std::string locator;     // {LOC}
  std::string my_locator;  // {MYLOC}: the home locator of ZEPRAN.CNF
};

struct FilledMessage {
  std::string text;         // what is sent; empty when a field is empty
  std::string empty_field;  // the first field that had no value ("CALL"), else empty
};

// The message with its fields filled in and cut to the characters a keyer
// sends (printable ASCII, blanks at the ends gone); a message whose field is
// empty sends nothing.
FilledMessage fill_message(std::string_view pattern, const MessageFields& fields, bool cut_numbers);

// A text typed on the spot as the keyer sends it.
std::string sendable_text(std::string_view typed);

}  // namespace contest
