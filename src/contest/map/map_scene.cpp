#include "contest/map/map_scene.hpp"

namespace contest {

std::vector<WorkedSquare> shown_squares(const MapScene& scene) {
  std::vector<WorkedSquare> shown;
  std::vector<bool> taken(kGridSquares * kGridSquares, false);
  // The bands come lowest first: a square keeps the first band found there.
  for (const BandWork& work : scene.bands) {
    if (scene.shown_band && *scene.shown_band != work.band) continue;
    for (const SquareWork& worked : work.squares) {
      const std::optional<GridSquare> square = grid_square(worked.square);
      if (!square) continue;
      const auto cell = static_cast<size_t>(square->row * kGridSquares + square->column);
      if (taken[cell]) continue;
      taken[cell] = true;
      shown.push_back({*square, work.band});
    }
  }
  return shown;
}

std::optional<MapExtent> scene_extent(const MapScene& scene) {
  std::vector<GridSquare> worked;
  for (const BandWork& work : scene.bands) {
    for (const SquareWork& square : work.squares) {
      if (const auto found = grid_square(square.square)) worked.push_back(*found);
    }
  }
  std::optional<GridSquare> centre = grid_square(scene.home_locator);
  if (!centre && !worked.empty()) centre = worked.front();
  if (!centre) return std::nullopt;
  return map_extent(*centre, worked);
}

}  // namespace contest
