#include "calculator/locator_entry.hpp"

#include <utility>

#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "tui/messages.hpp"

namespace geo {

bool decode_locator(tui::Ui& ui, std::string& text, Coordinates& centre) {
  text = platform::upper_cased(std::move(text));
  const LocatorDecoding decoding = check_locator(text);
  if (decoding.fault != LocatorFault::none) {
    show_locator_fault(ui, decoding.fault);
    return false;
  }
  centre = decoding.centre;
  return true;
}

void show_locator_fault(tui::Ui& ui, LocatorFault fault) {
  switch (fault) {
    case LocatorFault::none:
      return;
    case LocatorFault::length:
      tui::show_error(ui, tui::Message::locator_length);
      return;
    case LocatorFault::character:
      tui::show_error(ui, tui::Message::locator_character);
      return;
  }
}

bool encode_locator(tui::Ui& ui, Coordinates point, std::string& locator) {
  LocatorEncoding encoding = locate_point(point);
  locator = std::move(encoding.locator);
  switch (encoding.fault) {
    case PointFault::none:
      return true;
    case PointFault::longitude:
      tui::show_error(ui, tui::Message::bad_longitude);
      return false;
    case PointFault::latitude:
      tui::show_error(ui, tui::Message::bad_latitude);
      return false;
  }
  return false;
}

}  // namespace geo
