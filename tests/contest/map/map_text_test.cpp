#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "contest/log/qso_test_records.hpp"
#include "contest/map/band_style.hpp"
#include "contest/map/map_lines.hpp"
#include "contest/map/text_map.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"

namespace contest {
namespace {

BandWork band(uint16_t mhz, std::vector<std::string> squares) {
  BandWork work;
  work.band = mhz;
  for (std::string& square : squares) work.squares.push_back({std::move(square), 1});
  return work;
}

TEST(TextMap, OneCharacterACellWithTheBandsLetters) {
  const MapScene scene{
      "JO89SJ", {band(144, {"KP20"}), band(420, {"KP20", "JO79"})}, std::nullopt, "jo99"};
  // Fields I to K and N to P: 30 squares each way, in 80 x 20 cells a cell
  // is one square across and two down, the map centred.
  std::vector<std::string> expected(20, std::string(80, ' '));
  for (int line = 2; line < 17; ++line) expected[line].replace(25, 30, 30, '.');
  const auto cell = [&](int column, int row) -> char& {
    return expected[static_cast<size_t>(2 + (29 - row) / 2)][static_cast<size_t>(25 + column)];
  };
  cell(18, 19) = '@';                     // JO89
  cell(22, 20) = band_style(144).letter;  // KP20: the lower band
  cell(17, 19) = band_style(420).letter;  // JO79
  cell(19, 19) = '+';                     // JO99, typed
  EXPECT_EQ(text_map(scene, 80, 20), expected);

  MapScene on_one_band = scene;
  on_one_band.shown_band = 420;
  cell(22, 20) = band_style(420).letter;
  EXPECT_EQ(text_map(on_one_band, 80, 20), expected);

  EXPECT_NE(band_style(144).letter, band_style(420).letter);
  EXPECT_EQ(text_map(MapScene{}, 4, 2), (std::vector<std::string>{"    ", "    "}))
      << "no home, nothing worked";
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

TEST(MapLines, EachBandsNumbersThePathAndTheKeys) {
  const std::vector<QsoRecord> log = {
      stored({144, "SM5ABC", 12.30, "59", "59", "KP20LE", "SSB", ""}),
      stored({144, "OH2XY", 12.35, "59", "59", "KP21AA", "SSB", ""}),
      stored({144, "SM5ABC/P", 13.00, "59", "59", "KP20LE", "SSB", ""}),  // a dupe
      stored({144, "LA1AA", 11.00, "59", "59", "JO59", "SSB", ""}),       // incomplete
      stored({432, "SM5ABC", 13.05, "59", "59", "JO79AA", "SSB", ""}),
  };
  const auto home = geo::locator_centre("JO89SJ");
  AidsIndex index(home);
  for (const QsoRecord& qso : log) index.append(view_of(qso));
  const int to_kp20le = geo::contest_distance_km(*home, *geo::locator_centre("KP20LE"));
  const int to_kp21aa = geo::contest_distance_km(*home, *geo::locator_centre("KP21AA"));
  const int to_jo79aa = geo::contest_distance_km(*home, *geo::locator_centre("JO79AA"));
  ASSERT_GT(to_kp20le, to_kp21aa);

  const MapScene scene{"JO89SJ", index.band_work(), 144, "KP20LE"};
  const std::vector<std::string> lines = map_lines(scene, 0);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(words(lines[0]), (std::vector<std::string>{"Band", "QSOs", "Squares", "Points", "ODX",
                                                       "60", "min", "10", "min"}));
  const std::string letter_144(1, band_style(144).letter), letter_432(1, band_style(420).letter);
  // The hour up to 13.05, the last QSO: 12.30 and 12.35 and 11.00 are not in the ten minutes.
  EXPECT_EQ(words(lines[1]),
            (std::vector<std::string>{">" + letter_144, "2m", "3", "2",
                                      std::to_string(to_kp20le + to_kp21aa), "SM5ABC", "KP20",
                                      std::to_string(to_kp20le), "km", "2", "0"}));
  EXPECT_EQ(words(lines[2]), (std::vector<std::string>{letter_432, "70cm", "1", "1",
                                                       std::to_string(to_jo79aa), "SM5ABC", "JO79",
                                                       std::to_string(to_jo79aa), "km", "1", "1"}));
  const geo::PathResult path = geo::distance_and_bearing(*home, *geo::locator_centre("KP20LE"));
  EXPECT_EQ(lines[3], "Path JO89SJ to KP20LE: " + std::to_string(path.bearing_deg) + "\xF8 " +
                          std::to_string(static_cast<int>(path.distance_whole_km)) + " km");
  EXPECT_EQ(words(lines[4]).front(), letter_144);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;

  const std::vector<std::string> swedish = map_lines(MapScene{"JO89SJ", {}, std::nullopt, ""}, 1);
  EXPECT_EQ(words(swedish[0])[1], "QSO");
  EXPECT_EQ(words(swedish[0])[3], "Po\x84ng");
  EXPECT_EQ(swedish[1], "Hem JO89SJ");
  EXPECT_EQ(words(swedish[2]).front(), "Alla");
  EXPECT_EQ(map_lines(MapScene{}, 0)[1], "No home locator");
}

}  // namespace
}  // namespace contest
