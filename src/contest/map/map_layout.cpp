#include "contest/map/map_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace contest {
namespace {

// Near a pole a square would grow too thin to see.
constexpr double kNarrowest = 0.2;

}  // namespace

MapLayout::MapLayout(const MapExtent& extent, PixelBox area) : extent_(extent) {
  const double middle_latitude = -90 + extent.first_row + extent.rows / 2.0;
  const double shape = std::max(2 * std::cos(middle_latitude * std::numbers::pi / 180), kNarrowest);
  square_height_ = std::min(static_cast<double>(area.height()) / extent.rows,
                            area.width() / (extent.columns * shape));
  square_width_ = square_height_ * shape;
  left_ = area.left + (area.width() - extent.columns * square_width_) / 2;
  top_ = area.top + (area.height() - extent.rows * square_height_) / 2;
}

int MapLayout::left_of(int column) const {
  return static_cast<int>(std::floor(left_ + column * square_width_));
}

int MapLayout::top_of(int row_from_north) const {
  return static_cast<int>(std::floor(top_ + row_from_north * square_height_));
}

std::optional<PixelBox> MapLayout::square_box(GridSquare square) const {
  const auto column = extent_.column_of(square);
  const auto row = extent_.row_of(square);
  if (!column || !row) return std::nullopt;
  const int from_north = extent_.rows - 1 - *row;
  return PixelBox{left_of(*column), top_of(from_north), left_of(*column + 1) - 1,
                  top_of(from_north + 1) - 1};
}

platform::Point MapLayout::pixel_of(geo::Coordinates point) const {
  double east = (point.longitude + 180) / 2 - extent_.first_column;
  // Within half the earth of the map's middle.
  const double middle = extent_.columns / 2.0;
  east = std::remainder(east - middle, kGridSquares) + middle;
  const double south = point.latitude + 90 - extent_.first_row;
  return {static_cast<int>(std::lround(left_ + east * square_width_)),
          static_cast<int>(std::lround(top_ + (extent_.rows - south) * square_height_))};
}

}  // namespace contest
