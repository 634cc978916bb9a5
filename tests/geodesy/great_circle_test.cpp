#include "geodesy/great_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>

#include "calculator/place_text.hpp"
#include "geodesy/locator.hpp"
#include "support/case_names.hpp"

namespace geo {
namespace {

// Half a meridian of the mean radius R0 = (A^2/B + B^2/A)/2.
constexpr double kA = 6378.14, kB = 6356.755;
constexpr double kHalfMeridian = (kA * kA / kB + kB * kB / kA) / 2 * std::numbers::pi;

std::string path_text(Coordinates home, Coordinates second) {
  return place_text(home) + " to " + place_text(second);
}

// Every case of this file is named by its path.
template <typename Case>
std::string path_name(const testing::TestParamInfo<Case>& info) {
  return testing_support::case_name(path_text(info.param.home, info.param.second));
}

struct PathCase {
  Coordinates home, second;
  double km;  // to the 4 decimals shown
  double whole_km, tenths_km;
  int bearing;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  *os << path_text(c.home, c.second) << ": " << c.km << " km, bearing " << c.bearing;
}

class DistanceAndBearing : public testing::TestWithParam<PathCase> {};

TEST_P(DistanceAndBearing, ReferenceResults) {
  const auto& c = GetParam();
  const PathResult path = distance_and_bearing(c.home, c.second);
  EXPECT_NEAR(path.distance_km, c.km, 0.00005);
  EXPECT_EQ(path.distance_whole_km, c.whole_km);
  EXPECT_EQ(path.distance_tenths_km, c.tenths_km);
  EXPECT_EQ(path.bearing_deg, c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DistanceAndBearing,
    testing::Values(PathCase{{17, 59.5}, {17, 59.5}, 0, 0, 0, 0},
                    PathCase{{0, 0}, {10, 0}, 1113.1954, 1114, 1113.2, 90},
                    PathCase{{0, 0}, {-10, 0}, 1113.1954, 1114, 1113.2, 270},
                    PathCase{{0, 0}, {0, 10}, 1105.8544, 1106, 1105.9, 0},
                    PathCase{{0, 0}, {0, -10}, 1105.8544, 1106, 1105.9, 180},
                    PathCase{{17, 59.5}, {18, 59.5}, 56.6395, 57, 56.6, 90},
                    PathCase{{17, 59.5}, {-75, 40.5}, 6344.3772, 6345, 6344.4, 295},
                    PathCase{{-75, 40.5}, {17, 59.5}, 6344.3772, 6345, 6344.4, 37},
                    PathCase{{0, 0}, {179, 0}, 19926.1982, 19927, 19926.2, 90},
                    PathCase{{0, 0}, {179.5, 0}, 19980.9420, 19981, 19980.9, 90},
                    PathCase{{0, 0}, {180, 0}, 20004.1519, 20005, 20004.2, 0},
                    // Off the equator the second antipodal correction takes 2.7 km.
                    PathCase{{10, 45}, {-170.5, -44.5}, 19938.8092, 19939, 19938.8, 36}),
    path_name<PathCase>);

struct RoundingCase {
  Coordinates home, second;
  double whole_km, tenths_km;
  int bearing;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
  *os << path_text(c.home, c.second) << ": " << c.tenths_km << " km, bearing " << c.bearing;
}

class DistanceRounding : public testing::TestWithParam<RoundingCase> {};

// 0.472 km: a tenth rounds up to a whole km, and below 0.5 km there is no bearing.
TEST_P(DistanceRounding, WholeTenthsAndTheShortestBearing) {
  const auto& c = GetParam();
  const PathResult path = distance_and_bearing(c.home, c.second);
  EXPECT_EQ(path.distance_whole_km, c.whole_km);
  EXPECT_EQ(path.distance_tenths_km, c.tenths_km);
  EXPECT_EQ(path.bearing_deg, c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceRounding,
    testing::Values(RoundingCase{{17, 59.5}, {17 + 30 / 3600.0, 59.5}, 1, 0.5, 0},
                    RoundingCase{{17, 59.5}, {17 + 59 / 3600.0, 59.5}, 1, 0.9, 90}),
    path_name<RoundingCase>);

struct BearingCase {
  Coordinates home, second;
  int bearing;
};

void PrintTo(const BearingCase& c, std::ostream* os) {
  *os << path_text(c.home, c.second) << ": bearing " << c.bearing;
}

class DistanceBearingNearNorth : public testing::TestWithParam<BearingCase> {};

TEST_P(DistanceBearingNearNorth, RoundsOnBothSidesOfNorthAndAcrossTheAntimeridian) {
  const auto& c = GetParam();
  EXPECT_EQ(distance_and_bearing(c.home, c.second).bearing_deg, c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceBearingNearNorth,
    testing::Values(BearingCase{{0, 0}, {0.05, 10}, 0},     // 0.28 deg
                    BearingCase{{0, 0}, {0.1, 10}, 1},      // 0.57 deg
                    BearingCase{{0, 0}, {-0.05, 10}, 360},  // 359.72 deg stays 360
                    BearingCase{{0, 0}, {-0.1, 10}, 359},   // 359.43 deg
                    // The shorter way round crosses 180 deg.
                    BearingCase{{170, 0}, {-170, 0}, 90}, BearingCase{{-170, 0}, {170, 0}, 270},
                    BearingCase{{179, 10}, {-179, 10}, 90}),
    path_name<BearingCase>);

// Exactly antipodal pairs whose x computes to exactly -1 (on the equator, at
// the poles, and points whose sine and cosine squares sum to exactly 1).
TEST(DistanceAntipodes, HalfAMeridianAndNoBearing) {
  const Coordinates homes[] = {{0, 0},     {17, 0},     {-100, 0}, {0, 90},   {45, 90},
                               {17, 59.5}, {-75, 40.5}, {10, 45},  {120, -30}};
  for (const Coordinates home : homes) {
    const Coordinates antipode{home.longitude > 0 ? home.longitude - 180 : home.longitude + 180,
                               -home.latitude};
    SCOPED_TRACE(testing::Message() << home.longitude << ", " << home.latitude);
    const PathResult path = distance_and_bearing(home, antipode);
    EXPECT_NEAR(path.distance_km, kHalfMeridian, 1e-9);
    EXPECT_EQ(path.bearing_deg, 0);
  }
}

// The antipode of a sub-square centre is the centre of another sub-square:
// the longitude letters and digit move by 180 degrees, the latitude ones are
// mirrored. Every square of the grid, at sub-squares spread over it.
TEST(DistanceAntipodes, EverySubSquareCentreAndItsAntipode) {
  const auto centre = [](std::string locator) {
    const LocatorDecoding decoding = check_locator(locator);
    EXPECT_EQ(decoding.fault, LocatorFault::none) << locator;
    return decoding.centre;
  };
  long wrong = 0, pairs = 0;
  for (int lon_field = 0; lon_field < 18; ++lon_field) {
    for (int lat_field = 0; lat_field < 18; ++lat_field) {
      for (int lon_digit = 0; lon_digit < 10; ++lon_digit) {
        for (int lat_digit = 0; lat_digit < 10; ++lat_digit) {
          for (int sub = 0; sub < 24; sub += 5) {
            const int lon_sub = sub, lat_sub = (sub * 7 + lon_digit) % 24;
            const std::string home = {
                static_cast<char>('A' + lon_field), static_cast<char>('A' + lat_field),
                static_cast<char>('0' + lon_digit), static_cast<char>('0' + lat_digit),
                static_cast<char>('A' + lon_sub),   static_cast<char>('A' + lat_sub)};
            const std::string antipode = {static_cast<char>('A' + (lon_field + 9) % 18),
                                          static_cast<char>('A' + 17 - lat_field),
                                          static_cast<char>('0' + lon_digit),
                                          static_cast<char>('0' + 9 - lat_digit),
                                          static_cast<char>('A' + lon_sub),
                                          static_cast<char>('A' + 23 - lat_sub)};
            const PathResult path = distance_and_bearing(centre(home), centre(antipode));
            ++pairs;
            if (std::abs(path.distance_km - kHalfMeridian) > 1e-5 ||
                path.distance_whole_km != 20005 || path.distance_tenths_km != 20004.2 ||
                path.bearing_deg != 0) {
              if (++wrong <= 3)
                ADD_FAILURE() << home << " to " << antipode << ": " << path.distance_km;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << pairs;
}

// The published algorithm step by step, with its clamped arc cosine for the
// central angle and the azimuth: the results the screens and scoring showed
// before the central angle was taken from its sine and cosine.
PathResult arc_cosine_path(Coordinates home, Coordinates second) {
  using std::numbers::pi;
  const auto acos_clamped = [](double x) {
    if (x >= 1) return 0.0;
    if (x <= -1) return pi;
    return pi / 2 - std::atan(x / std::sqrt(1 - x * x));
  };
  constexpr double kDeg = pi / 180, kP = kA * kA / kB, kR0 = (kA * kA / kB + kB * kB / kA) / 2;
  constexpr double kK1 = kP - kR0, kK2 = (kA + kP) / 2, kK3 = kP - kK2;
  constexpr double kK4 = (2 * kR0 / kA - 1) * pi, kK5 = kA - kR0;
  const double kK6 = std::pow((1 - kR0 / kA) * 2 * pi, 2);
  const double l1 = home.longitude * kDeg, p1 = home.latitude * kDeg;
  const double l2 = second.longitude * kDeg, p2 = second.latitude * kDeg;
  const double dl = l2 - l1;
  const double s1 = std::sin(p1), s2 = std::sin(p2), c1 = std::cos(p1), c2 = std::cos(p2);
  const double cd = std::cos(dl);
  const double x = c1 * c2 * cd + s1 * s2;
  const double sigma = acos_clamped(x);
  const double q = x > -1 && x < 1 ? (s2 * c1 - c2 * s1 * cd) / std::sqrt(1 - x * x) : 1;
  const double theta = acos_clamped(q);
  double radius = 0;
  for (int i = 1; i <= 4; ++i) {
    const double t = (i - 0.5) * sigma / 4;
    const double psi = acos_clamped(std::sin(t) * c1 * q + std::cos(t) * s1);
    const double g = psi == 0 ? 0 : std::sin(theta) * c1 / std::sin(psi);
    const double beta = std::abs(g) < 1 ? std::atan(g / std::sqrt(1 - g * g)) : g * pi / 2;
    const double k = std::cos(2 * psi);
    const double m = kR0 + kK1 * k, v = kK2 + kK3 * k;
    radius += ((m + v) / 2 + (m - v) / 2 * std::cos(2 * beta)) / 4;
  }
  double e = 0;
  if (sigma > kK4) e = (radius - kR0) * std::pow(sigma - kK4, 2) / kK6;
  const double s = std::sin(pi * (kA - radius) / kK5), l = (1 - 0.014 * s) * kK4;
  if (sigma > l) e += 1.8 * s * std::sin(pi * std::sqrt((pi - sigma) / (pi - l)));
  const double d = (radius - e) * sigma;
  PathResult path;
  path.distance_km = d;
  path.distance_whole_km = std::floor(d + 0.9);
  path.distance_tenths_km = std::floor(10 * d + 0.5) / 10;
  if (d >= 0.5 && d <= 20003.5) {
    const double bearing = (pi - std::abs(dl)) * dl < 0 ? 2 * pi - theta : theta;
    path.bearing_deg = static_cast<int>(std::floor(bearing / kDeg + 0.5));
  }
  return path;
}

// Two million random pairs, half of them sub-square centres as the locator
// screens and scoring take them, half any points as the coordinate screen
// takes them: the same whole km, tenths and bearing as before.
TEST(DistanceCentralAngle, ChangesNoResultShownExceptAtExactAntipodes) {
  std::mt19937_64 generator(20261222);
  std::uniform_real_distribution<double> longitude(-180, 180), sine(-1, 1);
  std::uniform_int_distribution<int> lon_step(0, 18 * 10 * 24 - 1), lat_step(0, 18 * 10 * 24 - 1);
  const auto any_point = [&] {
    return Coordinates{longitude(generator), std::asin(sine(generator)) * 180 / std::numbers::pi};
  };
  // Sub-square centres on a grid of 1/12 degree longitude by 1/24 latitude.
  const auto centre = [&] {
    return Coordinates{-180 + (lon_step(generator) + 0.5) / 12,
                       -90 + (lat_step(generator) / 2 + 0.5) / 24};
  };
  constexpr int kPairs = 2'000'000;
  long changed = 0;
  for (int n = 0; n < kPairs; ++n) {
    const bool centres = n % 2 == 0;
    const Coordinates home = centres ? centre() : any_point();
    const Coordinates second = centres ? centre() : any_point();
    if (home.latitude == -second.latitude &&
        std::abs(std::abs(home.longitude - second.longitude) - 180) < 1e-9) {
      continue;  // exactly antipodal: the change wanted
    }
    const PathResult now = distance_and_bearing(home, second);
    const PathResult before = arc_cosine_path(home, second);
    if (now.distance_whole_km != before.distance_whole_km ||
        now.distance_tenths_km != before.distance_tenths_km ||
        now.bearing_deg != before.bearing_deg) {
      if (++changed <= 3) {
        ADD_FAILURE() << home.longitude << ", " << home.latitude << " to " << second.longitude
                      << ", " << second.latitude << ": " << now.distance_km << " km "
                      << now.bearing_deg << " deg, before " << before.distance_km << " km "
                      << before.bearing_deg << " deg";
      }
    }
  }
  EXPECT_EQ(changed, 0);
}

TEST(DistanceSymmetry, EitherPointMayBeHome) {
  for (double lon = -177.3; lon < 180; lon += 23.9) {
    for (double lat = -88.1; lat < 90; lat += 17.3) {
      const Coordinates a{lon, lat}, b{-lon / 3 + 11.1, lat / 2 - 7.7};
      SCOPED_TRACE(testing::Message() << lon << ", " << lat);
      EXPECT_NEAR(distance_and_bearing(a, b).distance_km, distance_and_bearing(b, a).distance_km,
                  1e-9);
    }
  }
}

}  // namespace
}  // namespace geo
