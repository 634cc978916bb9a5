#pragma once

namespace geo {

// A point on the Earth in decimal degrees.
struct Coordinates {
  double longitude = 0;  // east positive, meaningful range -180 to +180
  double latitude = 0;   // north positive, meaningful range -90 to +90
  bool operator==(const Coordinates&) const = default;
};

}  // namespace geo
