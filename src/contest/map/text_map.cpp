#include "contest/map/text_map.hpp"

#include "contest/map/band_style.hpp"

namespace contest {
namespace {

int ceiling_of(int value, int divisor) {
  return (value + divisor - 1) / divisor;
}

}  // namespace

std::vector<std::string> text_map(const MapScene& scene, int columns, int rows) {
  std::vector<std::string> lines(static_cast<size_t>(rows), std::string(columns, ' '));
  const std::optional<MapExtent> extent = scene_extent(scene);
  if (!extent) return lines;
  const int across = ceiling_of(extent->columns, columns);  // squares a cell
  const int down = ceiling_of(extent->rows, rows);
  const int used_columns = ceiling_of(extent->columns, across);
  const int used_rows = ceiling_of(extent->rows, down);
  const int left = (columns - used_columns) / 2, top = (rows - used_rows) / 2;
  const auto cell_of = [&](GridSquare square) -> char* {
    const auto column = extent->column_of(square);
    const auto row = extent->row_of(square);
    if (!column || !row) return nullptr;
    const int from_north = (extent->rows - 1 - *row) / down;
    return &lines[static_cast<size_t>(top + from_north)]
                 [static_cast<size_t>(left + *column / across)];
  };
  for (int row = 0; row < used_rows; ++row) {
    lines[static_cast<size_t>(top + row)].replace(static_cast<size_t>(left),
                                                  static_cast<size_t>(used_columns),
                                                  static_cast<size_t>(used_columns), '.');
  }
  // Later marks go over earlier ones; the shown squares come lowest band first.
  const auto shown = shown_squares(scene);
  for (auto worked = shown.rbegin(); worked != shown.rend(); ++worked) {
    if (char* cell = cell_of(worked->square)) *cell = band_style(worked->band).letter;
  }
  if (const auto home = grid_square(scene.home_locator)) {
    if (char* cell = cell_of(*home)) *cell = '@';
  }
  if (const auto typed = grid_square(scene.typed_locator)) {
    if (char* cell = cell_of(*typed)) *cell = '+';
  }
  return lines;
}

}  // namespace contest
