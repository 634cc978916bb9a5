#pragma once

// The locator codec as the screens use it: a refusal is reported through the
// message box and the caller sees false.

#include <string>

#include "geodesy/coordinates.hpp"
#include "geodesy/locator.hpp"

namespace tui {
struct Ui;
}

namespace entry {

// Upper-cases the letters a..z of text in place, so that the screen shows and
// stores the locator in capitals, and gives the centre of the field, square
// or sub-square it names. A wrong length shows message 3, a bad
// character message 2; then it returns false and centre is unchanged.
bool decode_locator(tui::Ui& ui, std::string& text, geo::Coordinates& centre);

// The message of a refused locator: 3 for its length, 2 for a character.
void show_locator_fault(tui::Ui& ui, geo::LocatorFault fault);

// The 6-character locator of point (see locate_point). A bad longitude shows
// message 7, else a bad latitude message 6; then it returns false and locator
// is empty.
bool encode_locator(tui::Ui& ui, geo::Coordinates point, std::string& locator);

}  // namespace entry
