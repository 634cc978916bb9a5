#include "geo/number_entry.hpp"

#include "geo/number_text.hpp"
#include "tui/messages.hpp"

namespace geo {
namespace {

constexpr int kBadCharacter = 4, kNothingWritten = 5;

}  // namespace

double parse_number(tui::Ui& ui, std::string_view line, bool point_allowed) {
  const NumberReading reading = read_number(line, point_allowed);
  if (reading.fault == NumberFault::length) tui::show_error(ui, kNothingWritten);
  if (reading.fault == NumberFault::character) tui::show_error(ui, kBadCharacter);
  return reading.value;
}

}  // namespace geo
