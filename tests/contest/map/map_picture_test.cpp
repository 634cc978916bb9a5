#include "contest/map/map_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/map/band_style.hpp"
#include "contest/map/map_lines.hpp"
#include "geodesy/locator.hpp"
#include "platform/text_page.hpp"
#include "support/png_file.hpp"

namespace contest {
namespace {

using platform::Raster;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A six-character locator of the grid: fields A-R, squares 0-9, sub-squares A-X.
bool complete_locator(const std::string& locator) {
  const std::string l = upper(locator);
  return l.size() == 6 && l[0] >= 'A' && l[0] <= 'R' && l[1] >= 'A' && l[1] <= 'R' &&
         std::isdigit(static_cast<unsigned char>(l[2])) &&
         std::isdigit(static_cast<unsigned char>(l[3])) && l[4] >= 'A' && l[4] <= 'X' &&
         l[5] >= 'A' && l[5] <= 'X';
}

// The lowest MHz of the bands these logs use.
int band_of_log(int mhz) {
  return mhz == 145 ? 144 : mhz == 432 ? 420 : mhz;
}

// The squares worked band by band, counted from the log alone: the first QSO
// of a station (its call without /P) on a band counts, and a complete one
// gives its square; with all bands shown a square takes its lowest band.
std::map<std::string, int> expected_squares(const std::vector<QsoRecord>& log,
                                            std::optional<int> shown_band) {
  std::set<std::pair<std::string, int>> stations;
  std::map<std::string, int> squares;
  for (const QsoRecord& qso : log) {
    const std::string station = upper(qso.call_sign.substr(0, qso.call_sign.find('/')));
    const int band = band_of_log(qso.band_mhz);
    if (!stations.insert({station, band}).second || !complete_locator(qso.locator)) continue;
    if (shown_band && band != *shown_band) continue;
    const std::string square = upper(qso.locator.substr(0, 4));
    if (!squares.contains(square) || squares[square] > band) squares[square] = band;
  }
  return squares;
}

struct Log {
  const char* what;
  const char* home;
  std::vector<QsoRecord> qsos;
  std::vector<int32_t> deleted = {};  // positions, in turn, after the QSOs are stored
};

QsoRecord qso(uint16_t mhz, const char* call, const char* locator) {
  return stored({mhz, call, 12.3, "59", "59", locator, "SSB", ""});
}

const Log kLogs[] = {
    {"one square", "JO89SJ", {qso(144, "SM5ABC", "JO89AA")}},
    {"both sides of 0 degrees",
     "IO91WM",
     {qso(144, "G4AAA", "IO91AA"), qso(144, "F1ABC", "JO00AA"), qso(144, "ON4XX", "JO01XX")}},
    {"both sides of field borders",
     "JO89SJ",
     {qso(144, "OH1AA", "JO99AA"), qso(144, "OH2AA", "KO09AA"), qso(144, "LA1AA", "JP90AA")}},
    {"each of the home field's neighbours",
     "JO89SJ",
     {qso(144, "A1", "IN55MM"), qso(144, "A2", "JN55MM"), qso(144, "A3", "KN55MM"),
      qso(144, "A4", "IO55MM"), qso(144, "A5", "KO55MM"), qso(144, "A6", "IP55MM"),
      qso(144, "A7", "JP55MM"), qso(144, "A8", "KP55MM")}},
    {"a QSO 2000 km away grows the map",
     "JO89SJ",
     {qso(144, "RA3AA", "LO55AA"), qso(144, "SM5ABC", "JO89AA")}},
    {"dupes score no square, another band does",
     "JO89SJ",
     {qso(144, "SM5ABC", "JO89AA"), qso(144, "SM5ABC/P", "JO79AA"), qso(145, "sm5abc", "JO69AA"),
      qso(432, "SM5ABC", "JO79AA"), qso(432, "OH2XY", "JO89AA")}},
    {"a 4-character locator is no complete QSO",
     "JO89SJ",
     {qso(144, "OH2XY", "KP20"), qso(144, "OH3XY", "KP21AA")}},
    {"a deleted QSO is gone",
     "JO89SJ",
     {qso(144, "DL1ZZ", "JO50AA"), qso(144, "OH2XY", "KP20LE"), qso(144, "DL1ZZ", "JO40AA")},
     {0}},
};

struct Drawn {
  MapScene scene;
  std::vector<QsoRecord> log;
  Raster raster{platform::kEgaSize};
};

Drawn draw(const Log& log, std::optional<uint16_t> shown_band, std::string typed = "") {
  Drawn drawn;
  AidsIndex index(geo::locator_centre(log.home));
  drawn.log = log.qsos;
  for (const QsoRecord& record : log.qsos) index.append(view_of(record));
  for (const int32_t at : log.deleted) {
    index.remove(at);
    drawn.log.erase(drawn.log.begin() + at);
  }
  drawn.scene = {log.home, index.band_work(), shown_band, std::move(typed)};
  draw_map_picture(drawn.raster, drawn.scene, 0);
  return drawn;
}

std::set<int> band_colours() {
  std::set<int> colours;
  for (const uint16_t band : {50, 70, 144, 420, 1240}) colours.insert(band_style(band).colour);
  return colours;
}

TEST(MapPicture, EachWorkedSquareIsInItsBandsColourAndNoOtherSquareIs) {
  const std::set<int> bands = band_colours();
  // What may lie over a square: its border lines, a field's name, home.
  const std::set<int> over = {map_colour::square_border, map_colour::field_border,
                              map_colour::field_name, map_colour::home};
  for (const Log& log : kLogs) {
    for (const std::optional<uint16_t> shown :
         {std::optional<uint16_t>(), std::optional<uint16_t>(144), std::optional<uint16_t>(420)}) {
      SCOPED_TRACE(std::string(log.what) + (shown ? " on " + std::to_string(*shown) : " all"));
      const Drawn drawn = draw(log, shown);
      const auto expected = expected_squares(drawn.log, shown);
      const std::optional<MapLayout> layout = picture_layout(drawn.raster.size(), drawn.scene);
      ASSERT_TRUE(layout);
      const MapExtent& extent = layout->extent();
      for (const auto& [square, band] : expected) {
        const auto found = grid_square(square);
        EXPECT_TRUE(found && extent.column_of(*found) && extent.row_of(*found))
            << square << " is on the map";
      }
      int worked_seen = 0;
      for (int column = 0; column < extent.columns; ++column) {
        for (int row = 0; row < extent.rows; ++row) {
          const GridSquare square{extent.first_column + column, extent.first_row + row};
          const std::string name = square_name(square);
          const auto worked = expected.find(name);
          const PixelBox box = *layout->square_box(square);
          int in_band_colour = 0;
          for (int y = box.top + 1; y <= box.bottom; ++y) {
            for (int x = box.left + 1; x <= box.right; ++x) {
              const int colour = drawn.raster.pixel({x, y});
              if (worked == expected.end()) {
                ASSERT_FALSE(bands.contains(colour))
                    << name << " is not worked, (" << x << ", " << y << ") is " << colour;
                continue;
              }
              in_band_colour += colour == band_style(static_cast<uint16_t>(worked->second)).colour;
              ASSERT_TRUE(colour == band_style(static_cast<uint16_t>(worked->second)).colour ||
                          over.contains(colour))
                  << name << " (" << x << ", " << y << ") is " << colour;
            }
          }
          if (worked != expected.end()) {
            EXPECT_GT(in_band_colour, 0) << name;
            ++worked_seen;
          }
        }
      }
      EXPECT_EQ(worked_seen, static_cast<int>(expected.size()));
    }
  }
}

TEST(MapPicture, SquaresTileTheMapInTheirPlaces) {
  const Drawn drawn = draw(kLogs[4], std::nullopt);
  const MapLayout layout = *picture_layout(drawn.raster.size(), drawn.scene);
  const PixelBox home = *layout.square_box(*grid_square("JO89"));
  const PixelBox east = *layout.square_box(*grid_square("JO99"));
  const PixelBox north = *layout.square_box(*grid_square("JP80"));
  EXPECT_EQ(east.left, home.right + 1);
  EXPECT_EQ(east.top, home.top);
  EXPECT_EQ(north.bottom, home.top - 1);
  EXPECT_EQ(north.left, home.left);
  // Fields N to P: a square keeps its shape on the ground at 55 N, the middle.
  EXPECT_NEAR(layout.square_width() / layout.square_height(),
              2 * std::cos(55 * std::numbers::pi / 180), 0.01);
  EXPECT_GE(layout.square_width(), 4) << "wide enough for its borders";
  // Everything above the text's rows.
  const int text_top = (platform::kRows - map_text_rows(drawn.scene)) * 14;
  EXPECT_LT(layout.top_of(layout.extent().rows), text_top);
  EXPECT_GE(layout.left_of(0), 0);
  EXPECT_LE(layout.left_of(layout.extent().columns), 639);
}

// An evening of a VHF contest from Stockholm, for the picture in docs/.
const Log kEvening = {
    "an evening's contest",
    "JO89SJ",
    {qso(144, "SM5ABC", "JO89AA"), qso(144, "OH2XY", "KP20LE"), qso(144, "LA1AA", "JO59JW"),
     qso(144, "OZ1ABC", "JO65HP"), qso(144, "SM7XYZ", "JO65MM"), qso(144, "ES1AA", "KO29HK"),
     qso(144, "SM4GHI", "JO79LB"), qso(144, "DL1ZZ", "JO54TC"), qso(144, "OH6AA", "KP03AA"),
     qso(144, "SM3XX", "JP92AA"), qso(432, "SM5ABC", "JO89AA"), qso(432, "OH2XY", "KP20LE"),
     qso(432, "SM4GHI", "JO79LB"), qso(144, "YL2AA", "KO26BX")}};

TEST(MapPicture, HomeIsMarkedAndTheTypedSquareOutlinedWithThePathToIt) {
  const Drawn drawn = draw(kEvening, 144, "KP20LE");
  const MapLayout layout = *picture_layout(drawn.raster.size(), drawn.scene);
  const platform::Point home = layout.pixel_of(*geo::locator_centre("JO89SJ"));
  EXPECT_EQ(drawn.raster.pixel(home), map_colour::home);
  EXPECT_EQ(drawn.raster.pixel({home.x + 3, home.y}), map_colour::home);
  EXPECT_EQ(drawn.raster.pixel({home.x, home.y - 3}), map_colour::home);
  const PixelBox typed = *layout.square_box(*grid_square("KP20"));
  for (const platform::Point corner :
       {platform::Point{typed.left, typed.top}, platform::Point{typed.right, typed.bottom}}) {
    EXPECT_EQ(drawn.raster.pixel(corner), map_colour::typed);
  }
  // The path's middle, between home and the typed locator's centre.
  const platform::Point far = layout.pixel_of(*geo::locator_centre("KP20LE"));
  const platform::Point middle{(home.x + far.x) / 2, (home.y + far.y) / 2};
  int on_path = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      on_path += drawn.raster.pixel({middle.x + dx, middle.y + dy}) == map_colour::typed;
    }
  }
  EXPECT_GT(on_path, 0);
  std::filesystem::create_directories(ZEPRAN_PICTURE_DIR);
  testing_support::save_png(drawn.raster,
                            std::filesystem::path(ZEPRAN_PICTURE_DIR) / "map-640x350.png");
}

TEST(MapPicture, DotsOfHalfABlockGetNeitherSquareBordersNorFieldNames) {
  const Drawn every_pixel = draw(kEvening, 144);
  Raster half_blocks(platform::kEgaSize);
  draw_map_picture(half_blocks, every_pixel.scene, 0, {8, 7});
  const auto count = [](const Raster& raster, int colour) {
    return std::ranges::count(raster.pixels(), colour);
  };
  // Squares of about 10 x 9 pixels: bordered in sixel, not in half blocks.
  EXPECT_GT(count(every_pixel.raster, map_colour::square_border), 0);
  EXPECT_EQ(count(half_blocks, map_colour::square_border), 0);
  EXPECT_EQ(count(half_blocks, map_colour::field_border),
            count(every_pixel.raster, map_colour::field_border));
  // The names of the nine fields are white, as home's cross and the text are.
  EXPECT_LT(count(half_blocks, map_colour::field_name),
            count(every_pixel.raster, map_colour::field_name));
  const MapLayout layout = *picture_layout(half_blocks.size(), every_pixel.scene);
  for (int y = layout.top_of(0) + 1; y < layout.top_of(10); ++y) {
    for (int x = layout.left_of(0) + 1; x < layout.left_of(10); ++x) {
      ASSERT_NE(half_blocks.pixel({x, y}), map_colour::field_name)
          << "IP's name at " << x << ", " << y;
    }
  }
}

TEST(MapPicture, BandColoursDifferFromEachOtherAndFromTheMapsOwn) {
  std::set<int> seen;
  for (const AmateurBand& band : amateur_bands()) {
    // The eleven bands from 6 m up: as many as there are colours for them.
    if (band.lowest_mhz < 50 || band.lowest_mhz > 5650) continue;
    const BandStyle style = band_style(static_cast<uint16_t>(band.lowest_mhz));
    EXPECT_TRUE(seen.insert(style.colour).second) << band.lowest_mhz;
    for (const int own : {0, map_colour::square_border, map_colour::field_border,
                          map_colour::field_name, map_colour::typed}) {
      EXPECT_NE(style.colour, own) << band.lowest_mhz;
    }
  }
}

}  // namespace
}  // namespace contest
