#include "tui/number_entry.hpp"

#include "tui/messages.hpp"
#include "tui/number_text.hpp"

namespace tui {
namespace {

constexpr int kBadCharacter = 4, kNothingWritten = 5;

}  // namespace

double parse_number(Ui& ui, std::string_view line, bool point_allowed) {
  const NumberReading reading = read_number(line, point_allowed);
  if (reading.fault == NumberFault::length) show_error(ui, kNothingWritten);
  if (reading.fault == NumberFault::character) show_error(ui, kBadCharacter);
  return reading.value;
}

}  // namespace tui
