#include "contest/map/map_extent.hpp"

#include <algorithm>

namespace contest {
namespace {

constexpr int kFields = kGridSquares / kSquaresPerField;

int wrapped(int value, int modulus) {
  return (value % modulus + modulus) % modulus;
}

}  // namespace

std::optional<int> MapExtent::column_of(GridSquare square) const {
  const int east = wrapped(square.column - first_column, kGridSquares);
  return east < columns ? std::optional(east) : std::nullopt;
}

std::optional<int> MapExtent::row_of(GridSquare square) const {
  const int north = square.row - first_row;
  return north >= 0 && north < rows ? std::optional(north) : std::nullopt;
}

MapExtent map_extent(GridSquare centre, std::span<const GridSquare> squares) {
  const int field_column = centre.column / kSquaresPerField;
  const int field_row = centre.row / kSquaresPerField;
  int west = -1, east = 1;  // fields from the centre's
  int south = std::max(field_row - 1, 0), north = std::min(field_row + 1, kFields - 1);
  for (const GridSquare square : squares) {
    // -9 to 8 fields away: the shorter way round.
    const int away =
        wrapped(square.column / kSquaresPerField - field_column + kFields / 2, kFields) -
        kFields / 2;
    west = std::min(west, away);
    east = std::max(east, away);
    south = std::min(south, square.row / kSquaresPerField);
    north = std::max(north, square.row / kSquaresPerField);
  }
  return {wrapped((field_column + west) * kSquaresPerField, kGridSquares),
          (east - west + 1) * kSquaresPerField, south * kSquaresPerField,
          (north - south + 1) * kSquaresPerField};
}

}  // namespace contest
