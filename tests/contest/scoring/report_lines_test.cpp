#include "contest/scoring/report_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace contest {
namespace {

ContestSetup setup_of(std::string_view letters, double bonus = 1) {
  ContestSetup setup;
  setup.test_name = "NAC";
  setup.test_date = "JUN93";
  for (const char letter : letters) setup.scoring_choices[choice_index(letter)] = true;
  setup.bonus_factor = bonus;
  return setup;
}

const StationData kStation{"Ann Operator", "SM0XYZ", "Box 1, Town", "JO89XJ", "IC-275", "9 el"};

std::vector<std::string> head(const ReportSummary& summary, geo::LocatorCorner corner,
                              int band_class = 2) {
  const ContestSetup setup = setup_of("BF", 500);
  return first_page_head({band_class, setup, kStation, corner, summary, 3});
}

TEST(ReportLines, ContactLine) {
  const QsoView record{144, "SM5ABCDEFG", 9.05, "599   ", "59    ", "JO99AB", "SSB", "001"};
  std::string line;
  contact_line(record, 123.46, 123, line);
  EXPECT_EQ(line,
            "     9.05  SM5ABCDEF 599     59      JO99AB   144  SSB    123.5     123        001");
  EXPECT_EQ(line.size(), 82u);
  contact_line({1296, "S", 23.59, "", "", "", "CW", ""}, 0, 0, line);
  EXPECT_EQ(line, "    23.59  S" + std::string(33, ' ') + "1296   CW      0.0       0           ");
}

TEST(ReportLines, ContactFieldsLongerThanTheirColumnsAreWrittenWhole) {
  std::string line;
  contact_line({144, "SM5ABC", 123.45, "599XXXX", "59", "JO99ABC", "SSBFM", "0123456789A"}, 20004.2,
               12345678, line);
  EXPECT_EQ(line,
            "    123.45  SM5ABC    599XXXX      59 JO99ABC   144 SSBFM  20004.2 12345678 "
            "0123456789A");
  contact_line({144, "SM5ABC", 12.3, "59", "59", "JO99", "CW", ""}, 1.5, 2, line);
  EXPECT_EQ(line.size(), 82u) << "a shorter line written over a longer one";
}

TEST(ReportLines, FirstPageHead) {
  ReportSummary summary;
  summary.contact_count = 100;
  summary.contest_total = 41472;
  summary.best_distance_km = 123.5;
  summary.best_station = "SM5ABCDEFG";
  summary.best_locator = "JO99AB";
  const auto lines = head(summary, geo::locator_corner("JO89XJ"));
  const std::string box(15, ' '), person(7, ' ');
  const std::vector<std::string> expected = {
      std::string(62, ' ') + "Page  1 ( 3 )",
      box + "         V H F   L O G",
      "",
      box + "Contest NAC   Date JUN93",
      "",
      box + std::string(43, '_'),
      box + "!" + std::string(41, ' ') + "!",
      box + "! Callsign      :   SM0XYZ" + std::string(15, ' ') + " !",
      box + "! Total points  :    41472" + std::string(15, ' ') + " !",
      box + "! QTH-loc       :   JO89XJ" + std::string(15, ' ') + " !",
      box + "! Number of QSO :      100" + std::string(15, ' ') + " !",
      box + "! Best QRB    124 km, Stn SM5ABCDEFG(JO99AB)!",
      box + "!" + std::string(41, '_') + "!",
      "",
      person + "Name of opr  : Ann Operator , SM0XYZ",
      person + "Post address : Box 1, Town",
      person + "QTH          : JO89XJ      Long.  17,55 East    Lat.   59,23 North",
      person + "Rig Tx / Rx  : IC-275",
      person + "Antenna      : 9 el",
  };
  EXPECT_EQ(lines, expected);
  for (size_t box_line = 5; box_line <= 10; ++box_line) EXPECT_EQ(lines[box_line].size(), 58u);
}

TEST(ReportLines, TitleByClassAndNoneForAnother) {
  const ReportSummary summary;
  EXPECT_EQ(head(summary, {}, 1)[1], std::string(15, ' ') + "         H F   L O G");
  EXPECT_EQ(head(summary, {}, 3)[1], std::string(15, ' ') + "         U H F   L O G");
  EXPECT_EQ(head(summary, {}, 4)[1], std::string(15, ' ') + "         S H F   L O G");
  EXPECT_EQ(head(summary, {}, 0)[1], "") << "straight to the empty line";
  EXPECT_EQ(head(summary, {}, 0).size(), head(summary, {}, 2).size() - 1);
}

TEST(ReportLines, HemisphereBySignOfTheWholeCoordinate) {
  const struct {
    geo::LocatorCorner corner;
    const char* shown;
  } cases[] = {
      {{16, 0, 59, 0}, "Long.  16, 0 East    Lat.   59, 0 North"},
      {{-74, -5, 40, 0}, "Long.  74, 5 West    Lat.   40, 0 North"},
      {{0, -5, -1, -57.5}, "Long.   0, 5 West    Lat.    1,58 South"},
      {{0, 0, 0, 0}, "Long.   0, 0 East    Lat.    0, 0 North"},
      {{-180, 0, -90, 0}, "Long. 180, 0 West    Lat.   90, 0 South"},
  };
  const ReportSummary summary;
  for (const auto& c : cases) {
    const std::string qth = head(summary, c.corner)[16];
    EXPECT_EQ(qth.substr(qth.find("Long.")), c.shown);
  }
}

TEST(ReportLines, TableHeader) {
  const std::string rule = "    " + std::string(76, '-');
  const std::vector<std::string> with_notes = {
      "",
      rule,
      "    TIME   STATION     REPORT         QTH    BAND  MODE    QRB    POINT     NOTS",
      "    GMT      CALL    SENT    RCVD     LOC    MHz           KM          Test mess",
      rule,
      "",
  };
  EXPECT_EQ(table_header(true), with_notes);
  EXPECT_EQ(table_header(false)[3].substr(71), "Dont fill");
}

TEST(ReportLines, FormulaLine) {
  const struct {
    const char* rules;
    double bonus, base, total;
    long squares, prefixes;
    const char* shown;
  } cases[] = {
      {"D", 1, 3456, 41472, 12, 5, "   3456 *   12 *   1 =   41472"},
      {"DE", 2, 100, 38400, 12, 8, "    100 *   12 *   2 *    8 *   2 =   38400"},
      {"BF", 500, 4000, 7500, 7, 2, "   4000 + (   7 * 500) =    7500"},
      {"AG", 1, 10, 13, 2, 3, "     10 + (   3 *   1) =      13"},
      {"B", 1, 777, 777, 7, 2, "            777"},
      {"D", 1, 5, 5, 1, 1, " *    1 *   1              5"},
      {"D", 1, 1, 0, 0, 0, "        0"},
  };
  for (const auto& c : cases) {
    ReportSummary summary;
    summary.base_total = c.base;
    summary.contest_total = c.total;
    summary.square_count = c.squares;
    summary.prefix_count = c.prefixes;
    EXPECT_EQ(formula_line(summary, setup_of(c.rules, c.bonus)),
              std::string("      Total Points ") + c.shown)
        << c.rules;
  }
}

TEST(ReportLines, StatisticsBlock) {
  ReportSummary summary;
  summary.contact_count = 3;
  summary.prefix_count = 2;
  summary.square_count = 1;
  summary.base_total = 40;
  summary.contest_total = 40;
  const std::vector<std::string> expected = {
      "",
      "      Points and statistics for the contest",
      "",
      "      Total Points              40",
      "      Number of worked QSO     3",
      "      Number of call-prefix    2",
      "      Number of QTH-squares    1",
      "",
  };
  EXPECT_EQ(statistics_block(summary, setup_of("A")), expected);
}

}  // namespace
}  // namespace contest
