#pragma once

// Maidenhead locators, pure: no screen, no messages.
//
// Notation: a locator has 2, 4 or 6 significant characters: field letters
// (longitude, latitude) "A".."R", square digits "0".."9", sub-square letters
// "A".."X". A field is 20 deg x 10 deg, a square 2 deg x 1 deg, a sub-square
// 5' x 2.5'. Indices count from 0 eastwards from 180 W and northwards from
// 90 S in every hemisphere.

#include <optional>
#include <string>
#include <string_view>

#include "geodesy/coordinates.hpp"

namespace geo {

// Which check of a locator text failed; the checks run in this order and the
// first failure decides.
enum class LocatorFault {
  none,
  length,     // not 2, 4 or 6 characters (message 3)
  character,  // a field letter, square digit or sub-square letter out of range (message 2)
};

struct LocatorDecoding {
  LocatorFault fault = LocatorFault::none;
  Coordinates centre;  // centre of the field, square or sub-square; meaningless on a fault
};

// Validates a locator text, the letters a..z read as A..Z (other codes, also
// code page 437 letters above 127, are no letters of the grid), and gives its
// centre point. Characters beyond the significant length are never looked at.
LocatorDecoding check_locator(std::string_view text);

// The centre of a locator that check_locator accepts; nothing for another.
std::optional<Coordinates> locator_centre(std::string_view text);

enum class PointFault {
  none,
  longitude,  // outside [-180, 180) after the nudge (message 7); checked first
  latitude,   // outside [-90, 90) after the nudge (message 6)
};

struct LocatorEncoding {
  PointFault fault = PointFault::none;
  std::string locator;  // 6 upper-case characters; empty on a fault
};

// The 6-character locator of the sub-square holding point. Each coordinate
// is first nudged 0.00001 deg away from zero, so a point exactly on a cell
// boundary falls into the cell on the side away from 0 deg; exactly 180 W,
// 180 E, 90 N and 90 S are refused.
LocatorEncoding locate_point(Coordinates point);

// A corner of a locator's area in whole degrees and minutes; a west longitude
// or south latitude has both its degrees and its minutes negative, so the
// value is always degrees + minutes / 60.
struct LocatorCorner {
  double lon_degrees = 0;  // whole degrees, -180 to 178
  double lon_minutes = 0;  // multiple of 5, -55 to 55
  double lat_degrees = 0;  // whole degrees, -90 to 89
  double lat_minutes = 0;  // multiple of 2.5, -57.5 to 57.5
  bool operator==(const LocatorCorner&) const = default;
};

// The south-west corner of the field, square or sub-square of a locator that
// check_locator has accepted, in upper case (2, 4 or 6 valid characters); it
// performs no checks.
LocatorCorner locator_corner(std::string_view locator);

// The grid's squares, 2 deg x 1 deg: 18 x 18 fields of 10 x 10 squares.
inline constexpr int kGridSquares = 180;  // squares round the earth and from pole to pole
inline constexpr int kSquaresPerField = 10;

// A square by its place in the grid: column 0-179 eastward from 180 W, row
// 0-179 northward from 90 S.
struct GridSquare {
  int column = 0;
  int row = 0;
  bool operator==(const GridSquare&) const = default;
};

// The square of a locator of four or six characters that check_locator
// accepts; nothing for any other.
std::optional<GridSquare> grid_square(std::string_view locator);
// JO89; a column outside 0-179 wraps round the earth.
std::string square_name(GridSquare square);

// The squares numbered 0 to kSquareCount - 1, field by field (AA00 to AA99,
// then AB00). The square is the first four characters of a locator that
// check_locator has accepted, in upper case (JO89); no checks.
inline constexpr int kSquareCount = kGridSquares * kGridSquares;
int square_number(std::string_view square);
// The square of a number from 0 to kSquareCount - 1.
std::string square_name(int number);

}  // namespace geo
