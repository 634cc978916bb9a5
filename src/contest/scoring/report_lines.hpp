#pragma once

// The lines of a contest log report, code page 437 without line ends. A field
// written right in w is right-aligned in w columns, and written whole when
// longer; a real w.d has d decimals, rounded, right in w.

#include <string>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/scoring/contest_definition.hpp"
#include "geodesy/locator.hpp"

namespace contest {

// What the report's head takes from ZEPRAN.CNF.
struct StationData {
  std::string operator_name;
  std::string call_sign;
  std::string address;
  std::string home_locator;
  std::string rig;      // of the contest's band class, HF for another class
  std::string antenna;  // likewise
};

// The figures of a whole log, from the report's first pass.
struct ReportSummary {
  long contact_count = 0;
  long prefix_count = 0;
  long square_count = 0;
  double base_total = 1;
  double contest_total = 0;
  double best_distance_km = 0;  // in tenths, 0 with no distance
  std::string best_station;     // empty with no distance
  std::string best_locator;
};

struct ReportHead {
  int band_class = 0;  // 1 HF, 2 VHF, 3 UHF, 4 SHF; another class has no title line
  const ContestSetup& setup;
  const StationData& station;
  geo::LocatorCorner home_corner;  // zero when the home locator does not decode
  const ReportSummary& summary;
  long planned_pages = 1;
};

// "Page  n ( p )" at column 63.
std::string page_line(long page, long planned_pages);

// Page 1 from its page line to the antenna line: title, contest, the box with
// the totals, the operator and the station.
std::vector<std::string> first_page_head(const ReportHead& head);

// The six lines above the contact table; the notes column is headed "Test
// mess" with the heading flag, else "Dont fill".
std::vector<std::string> table_header(bool notes_heading);

// One contact: 82 characters when its fields fit; the call sign is cut to 9.
// Written over line, so that one string serves every contact of a report.
void contact_line(const QsoView& record, double distance_tenths_km, double points,
                  std::string& line);

// The points, the formula that gives them and the three counts, with the
// empty lines around them.
std::vector<std::string> statistics_block(const ReportSummary& summary, const ContestSetup& setup);

// The formula line: the base total (when it differs from the contest total)
// and the factors and terms of D, E, F and G, then the contest total.
std::string formula_line(const ReportSummary& summary, const ContestSetup& setup);

// After the listings: two empty lines, the signature line, an empty line and
// the program's line.
std::vector<std::string> closing_lines();

}  // namespace contest
