#include "geodesy/locator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/letter_case.hpp"

namespace geo {
namespace {

constexpr double kNudge = 0.00001;  // degrees

bool both_in(std::string_view pair, char first, char last) {
  const auto in = [&](char c) { return c >= first && c <= last; };
  return in(pair[0]) && in(pair[1]);
}

double nudged(double degrees) {
  return degrees < 0 ? degrees - kNudge : degrees + kNudge;
}

// The index floor(value), kept below count: a value a rounding step under a
// cell's upper edge can round up onto it.
double cell_index(double value, double count) {
  return std::min(std::floor(value), count - 1);
}

// One coordinate scaled to fields, 0 <= cells < 18, as its three characters.
struct CellCharacters {
  char field, square, sub_square;
};

CellCharacters cell_characters(double cells) {
  const double field = cell_index(cells, 18);
  const double squares = (cells - field) * 10;
  const double square = cell_index(squares, 10);
  const double sub_square = cell_index((squares - square) * 24, 24);
  return {static_cast<char>('A' + field), static_cast<char>('0' + square),
          static_cast<char>('A' + sub_square)};
}

struct DegreesMinutes {
  double degrees, minutes;
};

// Splits a whole number of units (signed) into degrees and the rest, both
// carrying the sign of the whole, as the angle entry takes them.
DegreesMinutes split(int units, int units_per_degree, double minutes_per_unit) {
  return {static_cast<double>(units / units_per_degree),
          (units % units_per_degree) * minutes_per_unit};
}

}  // namespace

LocatorDecoding check_locator(std::string_view text) {
  const size_t length = text.size();
  if (length != 2 && length != 4 && length != 6) return {LocatorFault::length, {}};
  const std::string upper = platform::upper_cased(std::string(text));
  const std::string_view locator = upper;
  if (!both_in(locator.substr(0, 2), 'A', 'R')) return {LocatorFault::character, {}};
  double lon = 20.0 * (locator[0] - 'A') - 180;
  double lat = 10.0 * (locator[1] - 'A') - 90;
  if (length == 2) return {LocatorFault::none, {lon + 10, lat + 5}};
  if (!both_in(locator.substr(2, 2), '0', '9')) return {LocatorFault::character, {}};
  lon += 2.0 * (locator[2] - '0');
  lat += locator[3] - '0';
  if (length == 4) return {LocatorFault::none, {lon + 1, lat + 0.5}};
  if (!both_in(locator.substr(4, 2), 'A', 'X')) return {LocatorFault::character, {}};
  lon += (locator[4] - 'A' + 0.5) / 12;
  lat += (locator[5] - 'A' + 0.5) / 24;
  return {LocatorFault::none, {lon, lat}};
}

std::optional<Coordinates> locator_centre(std::string_view text) {
  const LocatorDecoding decoding = check_locator(text);
  if (decoding.fault != LocatorFault::none) return std::nullopt;
  return decoding.centre;
}

LocatorEncoding locate_point(Coordinates point) {
  const double lon = nudged(point.longitude);
  if (lon < -180 || lon >= 180) return {PointFault::longitude, {}};
  const double lat = nudged(point.latitude);
  if (lat < -90 || lat >= 90) return {PointFault::latitude, {}};
  const CellCharacters x = cell_characters(lon / 20 + 9);
  const CellCharacters y = cell_characters(lat / 10 + 9);
  return {PointFault::none, {x.field, y.field, x.square, y.square, x.sub_square, y.sub_square}};
}

LocatorCorner locator_corner(std::string_view locator) {
  // The south-west corner in whole units: minutes of longitude, half minutes
  // of latitude, so that it splits exactly in every hemisphere.
  int lon_minutes = (20 * (locator[0] - 'A') - 180) * 60;
  int lat_half_minutes = (10 * (locator[1] - 'A') - 90) * 120;
  if (locator.size() >= 4) {
    lon_minutes += 2 * (locator[2] - '0') * 60;
    lat_half_minutes += (locator[3] - '0') * 120;
  }
  if (locator.size() >= 6) {
    lon_minutes += 5 * (locator[4] - 'A');
    lat_half_minutes += 5 * (locator[5] - 'A');
  }
  const DegreesMinutes lon = split(lon_minutes, 60, 1);
  const DegreesMinutes lat = split(lat_half_minutes, 120, 0.5);
  return {lon.degrees, lon.minutes, lat.degrees, lat.minutes};
}

namespace {

constexpr int kFieldLetters = kGridSquares / kSquaresPerField;

// The place of a square's four characters, in upper case; no checks.
GridSquare square_at(std::string_view square) {
  return {(square[0] - 'A') * kSquaresPerField + (square[2] - '0'),
          (square[1] - 'A') * kSquaresPerField + (square[3] - '0')};
}

GridSquare numbered_square(int number) {
  const int field = number / (kSquaresPerField * kSquaresPerField);
  return {field / kFieldLetters * kSquaresPerField + number / kSquaresPerField % kSquaresPerField,
          field % kFieldLetters * kSquaresPerField + number % kSquaresPerField};
}

}  // namespace

std::optional<GridSquare> grid_square(std::string_view locator) {
  if (locator.size() != 4 && locator.size() != 6) return std::nullopt;
  const char square[] = {platform::upper_case(locator[0]), platform::upper_case(locator[1]),
                         locator[2], locator[3]};
  const std::string_view text(square, sizeof square);
  if (!both_in(text.substr(0, 2), 'A', 'R') || !both_in(text.substr(2, 2), '0', '9')) {
    return std::nullopt;
  }
  // The whole check only for a sub-square: the map asks for every worked
  // square, and a square's characters are checked here without a copy.
  if (locator.size() == 6 && check_locator(locator).fault != LocatorFault::none) {
    return std::nullopt;
  }
  return square_at(text);
}

std::string square_name(GridSquare square) {
  const int column = (square.column % kGridSquares + kGridSquares) % kGridSquares;
  return {static_cast<char>('A' + column / kSquaresPerField),
          static_cast<char>('A' + square.row / kSquaresPerField),
          static_cast<char>('0' + column % kSquaresPerField),
          static_cast<char>('0' + square.row % kSquaresPerField)};
}

int square_number(std::string_view square) {
  const GridSquare at = square_at(square);
  const int field = at.column / kSquaresPerField * kFieldLetters + at.row / kSquaresPerField;
  return (field * kSquaresPerField + at.column % kSquaresPerField) * kSquaresPerField +
         at.row % kSquaresPerField;
}

std::string square_name(int number) {
  return square_name(numbered_square(number));
}

}  // namespace geo
