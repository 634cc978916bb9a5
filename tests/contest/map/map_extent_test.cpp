#include "contest/map/map_extent.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace contest {
namespace {

// Squares by their place: a field letter is 10 columns (20 degrees east from
// 180 W) or 10 rows (10 degrees north from 90 S), a digit one.
GridSquare at(const char* name) {
  return {(name[0] - 'A') * 10 + (name[2] - '0'), (name[1] - 'A') * 10 + (name[3] - '0')};
}

TEST(MapExtent, HomeFieldAndItsNeighboursGrownToEveryWorkedSquare) {
  const struct {
    const char* what;
    const char* home;
    std::vector<const char*> worked;
    MapExtent expected;
  } cases[] = {
      {"nothing worked: fields I to K, N to P", "JO89", {}, {80, 30, 130, 30}},
      {"the neighbours hold", "JO89", {"IN00", "KP99", "KN09"}, {80, 30, 130, 30}},
      {"a square 2000 km east grows two fields", "JO89", {"LO55"}, {80, 40, 130, 30}},
      {"and one far south-west", "JO89", {"LO55", "GM15"}, {60, 60, 120, 40}},
      {"across 0 degrees both ways", "IO91", {"JO01", "IO90"}, {70, 30, 130, 30}},
      {"across 180 degrees: Q, R and A", "RP10", {"AP00"}, {160, 30, 140, 30}},
      {"a square past 180 degrees eastward", "RP10", {"BP00"}, {160, 40, 140, 30}},
      {"at the north pole no field beyond", "JR05", {}, {80, 30, 160, 20}},
      {"at the south pole likewise", "JA05", {}, {80, 30, 0, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GridSquare> worked;
    for (const char* name : c.worked) worked.push_back(at(name));
    const MapExtent extent = map_extent(at(c.home), worked);
    EXPECT_EQ(extent, c.expected);
    for (const GridSquare square : worked) {
      EXPECT_TRUE(extent.column_of(square) && extent.row_of(square)) << square_name(square);
    }
  }
}

TEST(MapExtent, PlacesOnTheMapCountEastwardRoundTheEarth) {
  const MapExtent across{160, 40, 140, 30};  // Q, R, A and B
  EXPECT_EQ(across.column_of(at("QP00")), 0);
  EXPECT_EQ(across.column_of(at("RP99")), 19);
  EXPECT_EQ(across.column_of(at("AP00")), 20);
  EXPECT_EQ(across.column_of(at("BP90")), 39);
  EXPECT_EQ(across.column_of(at("CP00")), std::nullopt);
  EXPECT_EQ(across.column_of(at("PP90")), std::nullopt);
  EXPECT_EQ(across.row_of(at("AN99")), std::nullopt);
  EXPECT_EQ(across.row_of(at("AO00")), 0);
  EXPECT_EQ(across.row_of(at("AQ09")), 29);
  EXPECT_EQ(across.row_of(at("AR00")), std::nullopt);
}

}  // namespace
}  // namespace contest
