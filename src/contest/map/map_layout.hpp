#pragma once

// Where the map's squares lie on the picture: each square keeps the shape it
// has on the ground at the map's middle latitude (2 degrees of longitude by 1
// of latitude), as large as the area allows, the map centred in it.

#include <optional>

#include "contest/map/map_extent.hpp"
#include "geodesy/coordinates.hpp"
#include "platform/raster.hpp"

namespace contest {

// Pixels, edges included.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool operator==(const PixelBox&) const = default;
};

class MapLayout {
 public:
  MapLayout(const MapExtent& extent, PixelBox area);

  const MapExtent& extent() const { return extent_; }
  // The pixels of a square, next squares touching; nothing off the map.
  std::optional<PixelBox> square_box(GridSquare square) const;
  // A point's pixel, the shorter way round the earth from the map's middle;
  // it may lie outside the map.
  platform::Point pixel_of(geo::Coordinates point) const;
  double square_width() const { return square_width_; }
  double square_height() const { return square_height_; }
  // The first pixel of a column of squares counted from the west (columns:
  // the first past the map), and of a row counted from the north.
  int left_of(int column) const;
  int top_of(int row_from_north) const;

 private:
  MapExtent extent_;
  double square_width_ = 0, square_height_ = 0;
  double left_ = 0, top_ = 0;
};

}  // namespace contest
