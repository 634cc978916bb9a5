#include "geodesy/great_circle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

// Notation, beyond the header's: x = cos sigma, y = sin sigma; q = cos theta,
// north = y q the northward part of the path's direction; for a sample
// point along the path, psi its polar distance (cos psi = sine of its
// latitude), beta the path's azimuth there (sin beta = g, by Clairaut's
// relation g sin psi = sin theta cos phi1), k = cos 2 psi. M(k) and V(k) are
// the meridian and prime-vertical radii of curvature, linear in k; the radius
// in the path's direction is M cos^2 beta + V sin^2 beta. Lengths in km.

namespace geo {
namespace {

using std::numbers::pi;

constexpr double kA = 6378.14;   // equatorial radius
constexpr double kB = 6356.755;  // polar radius
constexpr double kDeg = pi / 180;
constexpr double kP = kA * kA / kB;  // radius of curvature at the pole
constexpr double kR0 = (kA * kA / kB + kB * kB / kA) / 2;
constexpr double kK1 = kP - kR0;  // M(k) = R0 + K1 k
constexpr double kK2 = (kA + kP) / 2;
constexpr double kK3 = kP - kK2;                 // V(k) = K2 + K3 k
constexpr double kK4 = (2 * kR0 / kA - 1) * pi;  // beyond it a path is nearly antipodal
constexpr double kK5 = kA - kR0;
constexpr double kK6 = ((1 - kR0 / kA) * 2 * pi) * ((1 - kR0 / kA) * 2 * pi);  // (pi - K4)^2
constexpr double kC1 = 0.014;  // shift of the second antipodal correction
constexpr double kC2 = 1.8;    // its size, km
constexpr int kSamples = 4;
// The second correction starts at L = (1 - C1 s) K4 with |s| <= 1, never before this.
constexpr double kEarliestSecondCorrection = (1 - kC1) * kK4;
// Bearings are shown only for paths from 0.5 km up to this.
constexpr double kShortestBearing = 0.5, kLongestBearing = 20003.5;

double square(double v) {
  return v * v;
}

// The mean, over the samples at t = (i - 1/2) sigma / 4 from the home point,
// of the radius of curvature in the path's direction, M + (V - M) sin^2 beta.
// The radii meet at the pole, so V - M = -2 (K3 - K1) sin^2 psi, and by
// Clairaut sin^2 beta sin^2 psi = clairaut = (sin theta cos phi1)^2 all along
// the path: the mean is M at the mean k, less 2 (K3 - K1) clairaut. along and
// at_home give the sine of the latitude at t as sin t * along + cos t * at_home.
double mean_radius(double sigma, double along, double at_home, double clairaut) {
  const double step = sigma / kSamples;
  const double sin_half = std::sin(step / 2), cos_half = std::cos(step / 2);
  // Each next sample turns the previous one by the step.
  const double sin_step = 2 * sin_half * cos_half, cos_step = 1 - 2 * square(sin_half);
  double sin_t = sin_half, cos_t = cos_half, sum_cos2_psi = 0;
  for (int i = 0; i < kSamples; ++i) {
    sum_cos2_psi += square(sin_t * along + cos_t * at_home);
    const double next_sin = sin_t * cos_step + cos_t * sin_step;
    cos_t = cos_t * cos_step - sin_t * sin_step;
    sin_t = next_sin;
  }
  const double mean_k = 2 * sum_cos2_psi / kSamples - 1;  // k = cos 2 psi = 2 cos^2 psi - 1
  return kR0 + kK1 * mean_k - 2 * (kK3 - kK1) * clairaut;
}

// What the radius loses near the antipode, so that exactly antipodal points
// are R0 pi apart (half a meridian).
double antipodal_correction(double sigma, double radius) {
  double e = 0;
  if (sigma > kK4) e = (radius - kR0) * square(sigma - kK4) / kK6;
  if (sigma > kEarliestSecondCorrection) {
    const double s = std::sin(pi * (kA - radius) / kK5);
    const double l = (1 - kC1 * s) * kK4;
    if (sigma > l) e += kC2 * s * std::sin(pi * std::sqrt((pi - sigma) / (pi - l)));
  }
  return e;
}

}  // namespace

PathResult distance_and_bearing(Coordinates home, Coordinates second) {
  const double lambda1 = home.longitude * kDeg, phi1 = home.latitude * kDeg;
  const double lambda2 = second.longitude * kDeg, phi2 = second.latitude * kDeg;
  const double dlambda = lambda2 - lambda1;
  const double s1 = std::sin(phi1), c1 = std::cos(phi1);
  const double s2 = std::sin(phi2), c2 = std::cos(phi2);
  const double sd = std::sin(dlambda), cd = std::cos(dlambda);

  // The arc tangent of sine and cosine stays accurate near 0 and near the
  // antipode, where the arc cosine of x loses half the digits.
  const double north = s2 * c1 - c2 * s1 * cd;
  const double y = std::sqrt(square(c2 * sd) + square(north)), x = c1 * c2 * cd + s1 * s2;
  const double sigma = std::atan2(y, x);
  // Coincident or antipodal points have no azimuth; north serves.
  const double q = y > 0 ? std::clamp(north / y, -1.0, 1.0) : 1.0;

  const double radius = mean_radius(sigma, c1 * q, s1, (1 - square(q)) * square(c1));
  const double d = (radius - antipodal_correction(sigma, radius)) * sigma;

  PathResult result;
  result.distance_km = d;
  result.distance_whole_km = std::floor(d + 0.9);
  result.distance_tenths_km = std::floor(10 * d + 0.5) / 10;
  if (d >= kShortestBearing && d <= kLongestBearing) {
    const double theta = std::acos(q);
    // West along the shorter way round.
    const bool west = (pi - std::abs(dlambda)) * dlambda < 0;
    result.bearing_deg = static_cast<int>(std::floor((west ? 2 * pi - theta : theta) / kDeg + 0.5));
  }
  return result;
}

}  // namespace geo
