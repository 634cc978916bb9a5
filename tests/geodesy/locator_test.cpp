#include "geodesy/locator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/place_text.hpp"
#include "support/case_names.hpp"

namespace geo {
namespace {

constexpr double kSubSquareLon = 5.0 / 60, kSubSquareLat = 2.5 / 60;  // degrees

struct DecodeCase {
  const char* text;
  LocatorFault fault;
  Coordinates centre;  // when accepted
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << '"' << c.text << "\": fault " << static_cast<int>(c.fault) << ", centre "
      << place_text(c.centre);
}

class LocatorDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(LocatorDecode, ReadsLettersInEitherCase) {
  const auto& c = GetParam();
  const LocatorDecoding decoding = check_locator(c.text);
  EXPECT_EQ(decoding.fault, c.fault);
  const auto centre = locator_centre(c.text);
  ASSERT_EQ(centre.has_value(), c.fault == LocatorFault::none);
  if (centre) {
    EXPECT_DOUBLE_EQ(decoding.centre.longitude, c.centre.longitude);
    EXPECT_DOUBLE_EQ(decoding.centre.latitude, c.centre.latitude);
    EXPECT_EQ(centre->longitude, decoding.centre.longitude);
    EXPECT_EQ(centre->latitude, decoding.centre.latitude);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocatorDecode,
    testing::Values(DecodeCase{"jo89", LocatorFault::none, {17, 59.5}},
                    DecodeCase{"JO", LocatorFault::none, {10, 55}},
                    DecodeCase{"AA00AA", LocatorFault::none, {-180 + 0.5 / 12, -90 + 0.5 / 24}},
                    DecodeCase{"rr99xx", LocatorFault::none, {180 - 0.5 / 12, 90 - 0.5 / 24}},
                    DecodeCase{"FN20", LocatorFault::none, {-75, 40.5}},
                    DecodeCase{"", LocatorFault::length, {}},
                    DecodeCase{"j", LocatorFault::length, {}},
                    DecodeCase{"JO8", LocatorFault::length, {}},
                    DecodeCase{"JO89XYZ", LocatorFault::length, {}},
                    DecodeCase{"SA", LocatorFault::character, {}},
                    DecodeCase{"JOA9", LocatorFault::character, {}},
                    DecodeCase{"jo89xy", LocatorFault::character, {}},
                    DecodeCase{"JO89X1", LocatorFault::character, {}},
                    // Code page 437 letters are no field letters.
                    DecodeCase{"J\x86", LocatorFault::character, {}},
                    DecodeCase{"JO 9", LocatorFault::character, {}}),
    [](const testing::TestParamInfo<DecodeCase>& test) {
      return testing_support::case_name(test.param.text);
    });

struct EncodeCase {
  Coordinates point;
  PointFault fault;
  const char* locator;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
  *os << place_text(c.point) << ": fault " << static_cast<int>(c.fault) << ", \"" << c.locator
      << '"';
}

class LocatorEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(LocatorEncode, SixCharactersOrAFault) {
  const auto& c = GetParam();
  const LocatorEncoding encoding = locate_point(c.point);
  EXPECT_EQ(encoding.fault, c.fault);
  EXPECT_EQ(encoding.locator, c.locator);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocatorEncode,
    testing::Values(EncodeCase{{0, 0}, PointFault::none, "JJ00AA"},
                    EncodeCase{{18, 59.5}, PointFault::none, "JO99AM"},
                    // On the 18 W boundary the nudge away from 0 picks the western cell.
                    EncodeCase{{-18, 0}, PointFault::none, "IJ00XA"},
                    EncodeCase{{17 + 2.5 / 60, 59.5}, PointFault::none, "JO89MM"},
                    EncodeCase{{-179.99, -89.99}, PointFault::none, "AA00AA"},
                    EncodeCase{{179.99, 89.99}, PointFault::none, "RR99XX"},
                    EncodeCase{{-180, 0}, PointFault::longitude, ""},
                    EncodeCase{{180, 0}, PointFault::longitude, ""},
                    EncodeCase{{0, 90}, PointFault::latitude, ""},
                    EncodeCase{{0, -90}, PointFault::latitude, ""},
                    EncodeCase{{180, 90}, PointFault::longitude, ""},
                    // The nudge of 0.00001 degrees away from 0 reaches the limits.
                    EncodeCase{{179.99999, 0}, PointFault::longitude, ""},
                    EncodeCase{{0, 89.99999}, PointFault::latitude, ""},
                    EncodeCase{{179.9999, 89.9999}, PointFault::none, "RR99XX"},
                    // Exactly -180 after the nudge is not below -180.
                    EncodeCase{{-179.99999, -89.99999}, PointFault::none, "AA00AA"}),
    [](const testing::TestParamInfo<EncodeCase>& test) {
      return testing_support::case_name(place_text(test.param.point));
    });

// Regression: a longitude that the nudge puts a rounding step below 180
// scales to exactly 18 fields; it stays in the last field, square and sub-square.
TEST(LocatorEncode, JustBelowTheAntimeridianStaysInFieldR) {
  const LocatorEncoding encoding = locate_point({std::nextafter(180.0, 0.0) - 0.00001, 0});
  EXPECT_EQ(encoding.fault, PointFault::none);
  EXPECT_EQ(encoding.locator, "RJ90XA");
}

struct CornerCase {
  const char* locator;
  LocatorCorner corner;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
  const LocatorCorner& corner = c.corner;
  *os << c.locator << ": " << corner.lon_degrees << " deg " << corner.lon_minutes << " min, "
      << corner.lat_degrees << " deg " << corner.lat_minutes << " min";
}

class LocatorCornerOf : public testing::TestWithParam<CornerCase> {};

TEST_P(LocatorCornerOf, SouthWestInDegreesAndMinutes) {
  EXPECT_EQ(locator_corner(GetParam().locator), GetParam().corner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocatorCornerOf,
    testing::Values(CornerCase{"JO89XA", {17, 55, 59, 0}}, CornerCase{"JO89AX", {16, 0, 59, 57.5}},
                    CornerCase{"JO", {0, 0, 50, 0}}, CornerCase{"RR99XX", {179, 55, 89, 57.5}},
                    CornerCase{"FN20", {-76, 0, 40, 0}}, CornerCase{"AA00AA", {-180, 0, -90, 0}},
                    CornerCase{"IJ00XA", {-18, -5, 0, 0}},
                    // Within a degree of 0: the minutes carry the sign.
                    CornerCase{"II99XX", {0, -5, 0, -2.5}},
                    CornerCase{"FF55BC", {-69, -55, -34, -55}}),
    [](const testing::TestParamInfo<CornerCase>& test) { return std::string(test.param.locator); });

// Points over the whole globe, every hemisphere, off the cell boundaries.
std::vector<Coordinates> grid() {
  std::vector<Coordinates> points;
  for (double lon = -179.93; lon < 180; lon += 7.37) {
    for (double lat = -89.96; lat < 90; lat += 3.71) points.push_back({lon, lat});
  }
  return points;
}

TEST(LocatorRoundTrip, DecodingGivesTheSubSquareCentreAndItsCorner) {
  for (const Coordinates point : grid()) {
    SCOPED_TRACE(testing::Message() << point.longitude << ", " << point.latitude);
    LocatorEncoding encoding = locate_point(point);
    ASSERT_EQ(encoding.fault, PointFault::none);
    const std::string locator = encoding.locator;
    const LocatorDecoding decoding = check_locator(encoding.locator);
    ASSERT_EQ(decoding.fault, LocatorFault::none);
    EXPECT_EQ(encoding.locator, locator);
    const Coordinates centre = decoding.centre;
    EXPECT_LE(std::abs(centre.longitude - point.longitude), kSubSquareLon / 2 + 1e-9);
    EXPECT_LE(std::abs(centre.latitude - point.latitude), kSubSquareLat / 2 + 1e-9);
    EXPECT_EQ(locate_point(centre).locator, locator);

    const LocatorCorner corner = locator_corner(locator);
    EXPECT_NEAR(corner.lon_degrees + corner.lon_minutes / 60, centre.longitude - kSubSquareLon / 2,
                1e-9);
    EXPECT_NEAR(corner.lat_degrees + corner.lat_minutes / 60, centre.latitude - kSubSquareLat / 2,
                1e-9);
    EXPECT_GE(corner.lon_degrees * corner.lon_minutes, 0);  // one sign for both parts
    EXPECT_GE(corner.lat_degrees * corner.lat_minutes, 0);
    EXPECT_LT(std::abs(corner.lon_minutes), 60);
    EXPECT_LT(std::abs(corner.lat_minutes), 60);
  }
}

// A square's place from where the codec puts its centre: 2 degrees a column
// east of 180 W, 1 degree a row north of 90 S.
GridSquare place_of(std::string_view square) {
  const Coordinates centre = *locator_centre(square);
  return {static_cast<int>(std::floor((centre.longitude + 180) / 2)),
          static_cast<int>(std::floor(centre.latitude + 90))};
}

TEST(GridSquare, SquaresOfLocatorsAndTheirNames) {
  EXPECT_EQ(grid_square("JO89SJ"), place_of("JO89"));
  EXPECT_EQ(grid_square("jo89sj"), place_of("JO89"));
  EXPECT_EQ(grid_square("AA00"), (GridSquare{0, 0}));
  EXPECT_EQ(grid_square("RR99XX"), (GridSquare{179, 179}));
  for (const char* no_square :
       {"", "JO", "JO8", "JO89S", "SO89", "JO8A", "JO89SJ1", "JO89SZ", "JO89S1",
        "J\xcf"
        "89"}) {
    EXPECT_EQ(grid_square(no_square), std::nullopt) << no_square;
  }
  EXPECT_EQ(square_name(place_of("IO91")), "IO91");
  EXPECT_EQ(square_name(GridSquare{180 + 5, 3}), "AA53") << "round the earth";
  EXPECT_EQ(square_name(GridSquare{-1, 0}), "RA90");
}

// Each of the grid's squares has a number of its own, field by field, and
// its place.
TEST(SquareNumber, NumbersEverySquareOnceFromAA00ToRR99AndNamesItBack) {
  EXPECT_EQ(square_number("AA00"), 0);
  EXPECT_EQ(square_number("AA09"), 9);
  EXPECT_EQ(square_number("AA90"), 90);
  EXPECT_EQ(square_number("AB00"), 100);
  EXPECT_EQ(square_number("BA00"), 1800);
  EXPECT_EQ(square_number("JO89"), (9 * 18 + 14) * 100 + 89);
  EXPECT_EQ(square_number("RR99"), kSquareCount - 1);
  std::vector<bool> seen(kSquareCount);
  for (char lon = 'A'; lon <= 'R'; ++lon) {
    for (char lat = 'A'; lat <= 'R'; ++lat) {
      for (char d1 = '0'; d1 <= '9'; ++d1) {
        for (char d2 = '0'; d2 <= '9'; ++d2) {
          const std::string name{lon, lat, d1, d2};
          const int number = square_number(name);
          ASSERT_GE(number, 0);
          ASSERT_LT(number, kSquareCount);
          EXPECT_FALSE(seen[static_cast<size_t>(number)]);
          EXPECT_EQ(square_name(number), name);
          ASSERT_EQ(grid_square(name), place_of(name)) << name;
          EXPECT_EQ(square_name(place_of(name)), name);
          seen[static_cast<size_t>(number)] = true;
        }
      }
    }
  }
}

}  // namespace
}  // namespace geo
