#pragma once

// Great-circle distance and bearing between two points.
//
// Notation: lambda longitude, phi latitude (radians, east and north
// positive); sigma the central angle of the path, theta the azimuth at the
// home point from north, 0..pi. The path is found on a sphere; its length is
// sigma times the ellipsoid's radius of curvature in the path's direction,
// averaged over 4 points along it, with two corrections for nearly antipodal
// points. Ellipsoid: A = 6378.14 km, B = 6356.755 km.
//
// Accuracy, measured against GeographicLib's geodesic on the WGS84 ellipsoid
// for a million pairs spread evenly over the globe (bench/geo_bench): at most
// 6.6 km (0.033 %), 0.34 km on average; at most 42 m on paths under 2000 km
// and 1.6 km under 19500 km. The largest errors lie near the antipode.

#include "geodesy/coordinates.hpp"

namespace geo {

struct PathResult {
  double distance_km = 0;         // D, unrounded, 0 to 20004.16
  double distance_whole_km = 0;   // floor(D + 0.9): a fraction of 0.1 or more counts
  double distance_tenths_km = 0;  // D rounded to 0.1 km, halves upward
  int bearing_deg = 0;            // from home to second, clockwise from north, 0 to 360;
                                  // 0 when D < 0.5 km or D > 20003.5 km
};

// The path from home to second, both in decimal degrees (longitude -180 to
// 180, latitude -90 to 90). The order of the points matters only for the
// bearing. No side effects; every pair of valid points gives a result.
PathResult distance_and_bearing(Coordinates home, Coordinates second);

}  // namespace geo
