#include "tui/number_entry.hpp"

#include "tui/messages.hpp"
#include "tui/number_text.hpp"

namespace tui {

double parse_number(Ui& ui, std::string_view line, bool point_allowed) {
  const NumberReading reading = read_number(line, point_allowed);
  if (reading.fault == NumberFault::length) show_error(ui, Message::nothing_written);
  if (reading.fault == NumberFault::character) show_error(ui, Message::bad_character);
  return reading.value;
}

}  // namespace tui
