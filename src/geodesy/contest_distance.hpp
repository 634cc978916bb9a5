#pragma once

// The distance by which IARU Region 1 contests score a QSO.
//
// Notation: the great circle between two points on a sphere of radius
// R = 6371.291 km (not the ellipsoid of distance_and_bearing); points in
// decimal degrees, longitude -180 to 180, latitude -90 to 90.

#include "geodesy/coordinates.hpp"

namespace geo {

inline constexpr double kContestSphereRadiusKm = 6371.291;

// The great-circle distance on the contest sphere in km, unrounded, 0 to R pi.
double contest_sphere_km(Coordinates home, Coordinates second);

// The distance a contest scores: contest_sphere_km truncated to whole km,
// plus 1 km (so a QSO within one sub-square counts 1).
int contest_distance_km(Coordinates home, Coordinates second);
// The same from a contest_sphere_km already computed.
int contest_distance_km(double sphere_km);

}  // namespace geo
