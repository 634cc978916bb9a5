#include "geo/locator_entry.hpp"

#include <utility>

#include "geo/locator.hpp"
#include "tui/messages.hpp"

namespace geo {
namespace {

constexpr int kBadCharacter = 2, kBadLength = 3, kBadLatitude = 6, kBadLongitude = 7;

}  // namespace

bool decode_locator(tui::Ui& ui, std::string& text, Coordinates& centre) {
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
      tui::show_error(ui, kBadLength);
      return;
    case LocatorFault::character:
      tui::show_error(ui, kBadCharacter);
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
      tui::show_error(ui, kBadLongitude);
      return false;
    case PointFault::latitude:
      tui::show_error(ui, kBadLatitude);
      return false;
  }
  return false;
}

}  // namespace geo
