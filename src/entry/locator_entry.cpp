#include "entry/locator_entry.hpp"

#include <utility>

#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "tui/messages.hpp"

namespace entry {

bool decode_locator(tui::Ui& ui, std::string& text, geo::Coordinates& centre) {
  text = platform::upper_cased(std::move(text));
  const geo::LocatorDecoding decoding = geo::check_locator(text);
  if (decoding.fault != geo::LocatorFault::none) {
    show_locator_fault(ui, decoding.fault);
    return false;
  }
  centre = decoding.centre;
  return true;
}

void show_locator_fault(tui::Ui& ui, geo::LocatorFault fault) {
  switch (fault) {
    case geo::LocatorFault::none:
      return;
    case geo::LocatorFault::length:
      tui::show_error(ui, tui::Message::locator_length);
      return;
    case geo::LocatorFault::character:
      tui::show_error(ui, tui::Message::locator_character);
      return;
  }
}

bool encode_locator(tui::Ui& ui, geo::Coordinates point, std::string& locator) {
  geo::LocatorEncoding encoding = geo::locate_point(point);
  locator = std::move(encoding.locator);
  switch (encoding.fault) {
    case geo::PointFault::none:
      return true;
    case geo::PointFault::longitude:
      tui::show_error(ui, tui::Message::bad_longitude);
      return false;
    case geo::PointFault::latitude:
      tui::show_error(ui, tui::Message::bad_latitude);
      return false;
  }
  return false;
}

}  // namespace entry
