#pragma once

// Which squares the map covers: whole fields round the home field.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace contest {

inline constexpr int kGridSquares = 180;  // squares round the earth and from pole to pole
inline constexpr int kSquaresPerField = 10;

// A square by its place in the grid: column 0-179 eastward from 180 W (2
// degrees each), row 0-179 northward from 90 S (1 degree each).
struct GridSquare {
  int column = 0;
  int row = 0;
  bool operator==(const GridSquare&) const = default;
};

// The square of a locator of four or six characters that the codec accepts;
// nothing for any other.
std::optional<GridSquare> grid_square(std::string_view locator);
// JO89; a column outside 0-179 wraps round the earth.
std::string square_name(GridSquare square);

// Whole fields of squares; the columns run eastward from first_column and
// wrap round the earth at 180 degrees.
struct MapExtent {
  int first_column = 0;  // 0-179
  int columns = 0;       // at most 180
  int first_row = 0;     // the southmost
  int rows = 0;

  // Squares east of first_column, 0 to columns - 1; nothing outside the map.
  std::optional<int> column_of(GridSquare square) const;
  // Squares north of first_row, 0 to rows - 1; nothing outside the map.
  std::optional<int> row_of(GridSquare square) const;
  bool operator==(const MapExtent&) const = default;
};

// The centre's field and its eight neighbours (those that exist at a pole),
// grown by whole fields to hold every square given: westward or eastward,
// whichever is the shorter way round the earth.
MapExtent map_extent(GridSquare centre, std::span<const GridSquare> squares);

}  // namespace contest
