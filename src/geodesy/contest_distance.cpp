#include "geodesy/contest_distance.hpp"

#include <cmath>
#include <numbers>

namespace geo {

double contest_sphere_km(Coordinates home, Coordinates second) {
  constexpr double kRadians = std::numbers::pi / 180;
  const double phi1 = home.latitude * kRadians, phi2 = second.latitude * kRadians;
  const double dlambda = (second.longitude - home.longitude) * kRadians;
  // The atan2 form (Vincenty's for a sphere) stays accurate near 0 and near the antipode.
  const double y = std::hypot(
      std::cos(phi2) * std::sin(dlambda),
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlambda));
  const double x =
      std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(dlambda);
  return kContestSphereRadiusKm * std::atan2(y, x);
}

int contest_distance_km(Coordinates home, Coordinates second) {
  return contest_distance_km(contest_sphere_km(home, second));
}

int contest_distance_km(double sphere_km) {
  return static_cast<int>(std::floor(sphere_km)) + 1;
}

}  // namespace geo
