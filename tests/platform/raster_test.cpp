#include "platform/raster.hpp"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kYellow = 14;

// How many pixels have the colour.
int count(const Raster& raster, uint8_t colour) {
  int n = 0;
  for (const uint8_t pixel : raster.pixels()) n += pixel == colour;
  return n;
}

TEST(Raster, EllipseTouchesItsRadiiAndIsClosed) {
  const struct {
    int x_radius, y_radius;
  } cases[] = {{95, 70}, {190, 140}, {30, 70}, {95, 25}, {3, 1}};
  for (const auto& c : cases) {
    Raster raster(kEgaSize);
    const Point centre{319, 174};
    raster.set_colour(kBlue);
    raster.ellipse(centre, 0, 360, c.x_radius, c.y_radius);
    SCOPED_TRACE(testing::Message() << c.x_radius << " x " << c.y_radius);
    EXPECT_EQ(raster.pixel({centre.x + c.x_radius, centre.y}), kBlue);
    EXPECT_EQ(raster.pixel({centre.x - c.x_radius, centre.y}), kBlue);
    EXPECT_EQ(raster.pixel({centre.x, centre.y - c.y_radius}), kBlue);
    EXPECT_EQ(raster.pixel({centre.x, centre.y + c.y_radius}), kBlue);
    EXPECT_EQ(raster.pixel({centre.x + c.x_radius + 1, centre.y}), kBlack);
    EXPECT_EQ(raster.pixel({centre.x, centre.y - c.y_radius - 1}), kBlack);
    // A fill from the centre stays inside the outline.
    raster.set_fill_colour(kYellow);
    raster.flood_fill(centre, kBlue);
    EXPECT_EQ(raster.pixel(centre), kYellow);
    EXPECT_EQ(raster.pixel({0, 0}), kBlack);
    EXPECT_EQ(raster.pixel({centre.x + c.x_radius + 1, centre.y}), kBlack);
  }
}

TEST(Raster, ArcRunsCounterClockwiseFromItsStartAngle) {
  const Point centre{100, 100};
  const struct {
    int start, end;
    bool right, top, left, bottom;  // 0, 90, 180 and 270 degrees
  } cases[] = {
      {2, 358, false, true, true, true},      // a gap at 3 o'clock
      {0, 90, true, true, false, false},      // the upper right quarter
      {90, 270, false, true, true, true},     // the left half
      {300, 420, true, false, false, false},  // across 0 degrees
  };
  for (const auto& c : cases) {
    Raster raster(kEgaSize);
    raster.ellipse(centre, c.start, c.end, 60, 40);
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    EXPECT_EQ(raster.pixel({160, 100}) != kBlack, c.right);
    EXPECT_EQ(raster.pixel({100, 60}) != kBlack, c.top);
    EXPECT_EQ(raster.pixel({40, 100}) != kBlack, c.left);
    EXPECT_EQ(raster.pixel({100, 140}) != kBlack, c.bottom);
  }
}

TEST(Raster, LineIncludesBothEnds) {
  Raster raster(kCgaSize);
  raster.set_colour(kRed);
  raster.line({10, 10}, {20, 15});
  raster.line({5, 30}, {5, 30});
  EXPECT_EQ(raster.pixel({10, 10}), kRed);
  EXPECT_EQ(raster.pixel({20, 15}), kRed);
  EXPECT_EQ(raster.pixel({5, 30}), kRed);
  EXPECT_EQ(count(raster, kRed), 11 + 1);
}

TEST(Raster, FilledPolygonHasItsOutlineInTheDrawingColour) {
  Raster raster(kEgaSize);
  raster.set_colour(kYellow);
  raster.set_fill_colour(kGreen);
  const std::array<Point, 4> square = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
  raster.fill_polygon(square);
  EXPECT_EQ(raster.pixel({15, 15}), kGreen);
  EXPECT_EQ(raster.pixel({10, 15}), kYellow);
  EXPECT_EQ(raster.pixel({20, 20}), kYellow);
  EXPECT_EQ(raster.pixel({21, 15}), kBlack);
  EXPECT_EQ(count(raster, kGreen), 9 * 9);
  EXPECT_EQ(count(raster, kYellow), 40);
}

TEST(Raster, FloodFillCoversOtherColoursUpToTheBorder) {
  Raster raster(kEgaSize);
  raster.set_colour(kBlue);
  raster.ellipse({50, 50}, 0, 360, 20, 20);
  raster.set_colour(kGreen);
  raster.line({45, 50}, {55, 50});
  raster.set_fill_colour(kBlue);
  raster.flood_fill({50, 45}, kBlue);
  EXPECT_EQ(raster.pixel({50, 50}), kBlue) << "the green line inside is filled over";
  EXPECT_EQ(count(raster, kGreen), 0);
  EXPECT_EQ(raster.pixel({50, 75}), kBlack);
  // Seeded on the border, nothing happens.
  raster.set_fill_colour(kRed);
  raster.flood_fill({70, 50}, kBlue);
  EXPECT_EQ(count(raster, kRed), 0);
}

TEST(Raster, TextIsEightPixelsTimesItsSizeAndClipped) {
  Raster raster(kEgaSize);
  raster.set_colour(kRed);
  raster.set_text_size(2);
  raster.move_to({100, 50});
  raster.write_text("ZE");
  EXPECT_EQ(raster.position(), (Point{100, 50}));
  // Z: a full top bar 7 font pixels wide, each 2 x 2 pixels.
  EXPECT_EQ(raster.pixel({100, 50}), kRed);
  EXPECT_EQ(raster.pixel({113, 51}), kRed);
  EXPECT_EQ(raster.pixel({114, 50}), kBlack);
  EXPECT_EQ(raster.pixel({100, 52}), kBlack);
  // E starts 16 pixels on.
  EXPECT_EQ(raster.pixel({116, 50}), kRed);
  EXPECT_EQ(raster.pixel({115, 50}), kBlack);
  const int letters = count(raster, kRed);

  Raster lower(kEgaSize);
  lower.set_colour(kRed);
  lower.set_text_size(2);
  lower.move_to({100, 50});
  lower.write_text("ze");
  EXPECT_EQ(lower.pixels(), raster.pixels());

  raster.move_to({630, 345});
  raster.write_text("ZEPRAN");
  EXPECT_GT(count(raster, kRed), letters);
}

TEST(Raster, ClearMakesItBlackAtTheOrigin) {
  Raster raster(kHerculesSize);
  EXPECT_EQ(raster.max_x(), 719);
  EXPECT_EQ(raster.max_y(), 347);
  raster.set_colour(kYellow + 16);  // the low four bits count
  raster.line({0, 0}, {719, 347});
  EXPECT_EQ(raster.pixel({719, 347}), kYellow);
  const unsigned long drawn = raster.version();
  raster.move_to({5, 5});
  raster.clear();
  EXPECT_NE(raster.version(), drawn);
  EXPECT_EQ(count(raster, kBlack), 720 * 348);
  EXPECT_EQ(raster.position(), (Point{0, 0}));
}

}  // namespace
}  // namespace platform
