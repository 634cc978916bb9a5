#include "geo/great_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "geo/place_text.hpp"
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
                    PathCase{{0, 0}, {180, 0}, 20004.1519, 20005, 20004.2, 0}),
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
