#include "geodesy/contest_distance.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "geodesy/locator.hpp"

namespace geo {
namespace {

Coordinates centre_of(std::string locator) {
  const LocatorDecoding decoding = check_locator(locator);
  EXPECT_EQ(decoding.fault, LocatorFault::none) << locator;
  return decoding.centre;
}

struct ContestCase {
  const char* home;
  const char* second;
  double sphere_km;  // the spherical law of cosines on R = 6371.291 km, computed apart
  int points;
};

void PrintTo(const ContestCase& c, std::ostream* os) {
  *os << c.home << " to " << c.second << ": " << c.sphere_km << " km, " << c.points << " points";
}

class ContestDistance : public testing::TestWithParam<ContestCase> {};

TEST_P(ContestDistance, SphereOfTheContestRulesTruncatedPlusOne) {
  const auto& c = GetParam();
  const Coordinates home = centre_of(c.home), second = centre_of(c.second);
  EXPECT_NEAR(contest_sphere_km(home, second), c.sphere_km, 1e-6);
  EXPECT_EQ(contest_distance_km(home, second), c.points);
  EXPECT_EQ(contest_distance_km(second, home), c.points);
}

INSTANTIATE_TEST_SUITE_P(Locators, ContestDistance,
                         testing::Values(ContestCase{"JO89SJ", "JO89SJ", 0, 1},
                                         ContestCase{"JO89SJ", "JO89SK", 4.633334, 5},
                                         ContestCase{"JO89SJ", "KP20LE", 423.952788, 424},
                                         ContestCase{"JN58TD", "IO91WM", 921.191687, 922},
                                         ContestCase{"AA00AA", "RR99XX", 20011.367667, 20012}),
                         [](const testing::TestParamInfo<ContestCase>& test) {
                           return std::string(test.param.home) + "_to_" + test.param.second;
                         });

TEST(ContestDistance, AntipodesGiveHalfTheCircumference) {
  EXPECT_NEAR(contest_sphere_km({10, 45}, {-170, -45}), kContestSphereRadiusKm * 3.14159265358979,
              1e-6);
}

}  // namespace
}  // namespace geo
