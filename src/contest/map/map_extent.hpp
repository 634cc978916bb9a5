#pragma once

// Which squares the map covers: whole fields round the home field.

#include <optional>
#include <span>

#include "geodesy/locator.hpp"

namespace contest {

// The map's squares are the grid's.
using geo::grid_square;
using geo::GridSquare;
using geo::kGridSquares;
using geo::kSquaresPerField;
using geo::square_name;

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
