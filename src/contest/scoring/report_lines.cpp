#include "contest/scoring/report_lines.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/number_format.hpp"

namespace contest {
namespace {

using platform::format_fixed;
using platform::format_integer;

const std::string kBoxIndent(15, ' '), kPersonIndent(7, ' ');
const std::string kTableRule = std::string(4, ' ') + std::string(76, '-');

// Appends text right-aligned in width, or whole when it is longer.
void append_right(std::string& line, std::string_view text, size_t width) {
  if (width > text.size()) line.append(width - text.size(), ' ');
  line.append(text);
}

std::string right(std::string_view text, size_t width) {
  std::string field;
  append_right(field, text, width);
  return field;
}

// A field of a contact line after `gap` blanks: right in width (left with
// the flag), or whole when longer.
struct Field {
  size_t gap;
  std::string_view text;
  size_t width;
  bool left = false;
};

std::string_view title(int band_class) {
  switch (band_class) {
    case 1:
      return "         H F   L O G";
    case 2:
      return "         V H F   L O G";
    case 3:
      return "         U H F   L O G";
    case 4:
      return "         S H F   L O G";
    default:
      return {};
  }
}

// A box line: the label, the value and the box's right side.
std::string box_line(std::string_view label, const std::string& value) {
  return kBoxIndent + std::string(label) + value + std::string(15, ' ') + " !";
}

// Degrees and minutes as magnitudes; the word tells the side by the sign of
// the whole coordinate, so that 0 degrees 5 minutes West shows as West.
std::string hemisphere_angle(double degrees, double minutes, int degree_width,
                             std::string_view positive, std::string_view negative) {
  const bool is_positive = degrees + minutes / 60 >= 0;
  return platform::format_fixed(std::fabs(degrees), degree_width, 0) + "," +
         platform::format_fixed(std::fabs(minutes), 2, 0) + " " +
         std::string(is_positive ? positive : negative);
}

std::string bonus_factor(const ContestSetup& setup) {
  return " * " + platform::format_fixed(setup.bonus_factor, 3, 0);
}

}  // namespace

std::string page_line(long page, long planned_pages) {
  return std::string(62, ' ') + "Page " + platform::format_integer(page, 2) + " (" +
         platform::format_integer(planned_pages, 2) + " )";
}

std::vector<std::string> first_page_head(const ReportHead& head) {
  const StationData& station = head.station;
  const ReportSummary& summary = head.summary;
  const geo::LocatorCorner& corner = head.home_corner;
  std::vector<std::string> lines{page_line(1, head.planned_pages)};
  if (!title(head.band_class).empty())
    lines.push_back(kBoxIndent + std::string(title(head.band_class)));
  lines.insert(
      lines.end(),
      {
          "",
          kBoxIndent + "Contest " + head.setup.test_name + "   Date " + head.setup.test_date,
          "",
          kBoxIndent + std::string(43, '_'),
          kBoxIndent + "!" + std::string(41, ' ') + "!",
          box_line("! Callsign      :", right(station.call_sign, 9)),
          box_line("! Total points  :   ", platform::format_fixed(summary.contest_total, 6, 0)),
          box_line("! QTH-loc       :   ", right(station.home_locator, 6)),
          box_line("! Number of QSO :    ", platform::format_integer(summary.contact_count, 5)),
          kBoxIndent + "! Best QRB " + platform::format_fixed(summary.best_distance_km, 6, 0) +
              " km, Stn " + right(summary.best_station, 8) + "(" + right(summary.best_locator, 6) +
              ")!",
          kBoxIndent + "!" + std::string(41, '_') + "!",
          "",
          kPersonIndent + "Name of opr  : " + station.operator_name + " , " + station.call_sign,
          kPersonIndent + "Post address : " + station.address,
          kPersonIndent + "QTH          : " + station.home_locator + "      Long. " +
              hemisphere_angle(corner.lon_degrees, corner.lon_minutes, 3, "East", "West") +
              "    Lat. " +
              hemisphere_angle(corner.lat_degrees, corner.lat_minutes, 4, "North", "South"),
          kPersonIndent + "Rig Tx / Rx  : " + station.rig,
          kPersonIndent + "Antenna      : " + station.antenna,
      });
  return lines;
}

std::vector<std::string> table_header(bool notes_heading) {
  const std::string indent(4, ' ');
  return {
      "",
      kTableRule,
      indent + "TIME   STATION     REPORT         QTH    BAND" + "  MODE    QRB    POINT     NOTS",
      indent + "GMT      CALL    SENT    RCVD     LOC    MHz " + "          KM          " +
          (notes_heading ? "Test mess" : "Dont fill"),
      kTableRule,
      "",
  };
}

void contact_line(const QsoView& record, double distance_tenths_km, double points,
                  std::string& line) {
  const platform::FixedText time(record.time_gmt, 2), band(record.band_mhz, 0);
  const platform::FixedText distance(distance_tenths_km, 1), whole_points(points, 0);
  const Field fields[] = {
      {4, time.view(), 5},         {2, record.call_sign.substr(0, 9), 9, true},
      {1, record.rst_sent, 6},     {2, record.rst_received, 6},
      {0, record.locator, 8},      {1, band.view(), 5},
      {1, record.mode, 4},         {2, distance.view(), 7},
      {1, whole_points.view(), 7}, {1, record.notes, 10},
  };
  // Blanks first, then each text in its place: one write per field, no growing.
  size_t length = 0;
  for (const Field& field : fields) length += field.gap + std::max(field.width, field.text.size());
  line.assign(length, ' ');
  size_t at = 0;
  for (const Field& field : fields) {
    at += field.gap;
    const size_t room = std::max(field.width, field.text.size());
    field.text.copy(line.data() + at + (field.left ? 0 : room - field.text.size()),
                    field.text.size());
    at += room;
  }
}

std::string formula_line(const ReportSummary& summary, const ContestSetup& setup) {
  std::string line = std::string(6, ' ') + "Total Points ";
  const double total = summary.contest_total;
  if (total == 0) return line + std::string(6, ' ') + "  0";
  const bool worked_out = summary.base_total != total;
  const std::string squares = platform::format_integer(summary.square_count, 4);
  const std::string prefixes = platform::format_integer(summary.prefix_count, 4);
  if (worked_out) line += platform::format_fixed(summary.base_total, 7, 0);
  if (setup.chosen('D')) line += " * " + squares + bonus_factor(setup);
  if (setup.chosen('E')) line += " * " + prefixes + bonus_factor(setup);
  if (setup.chosen('F')) line += " + (" + squares + bonus_factor(setup) + ")";
  if (setup.chosen('G')) line += " + (" + prefixes + bonus_factor(setup) + ")";
  line += worked_out ? " = " : std::string(8, ' ');
  return line + platform::format_fixed(total, 7, 0);
}

std::vector<std::string> statistics_block(const ReportSummary& summary, const ContestSetup& setup) {
  const std::string indent(6, ' ');
  return {
      "",
      indent + "Points and statistics for the contest",
      "",
      formula_line(summary, setup),
      indent + "Number of worked QSO  " + platform::format_integer(summary.contact_count, 4),
      indent + "Number of call-prefix " + platform::format_integer(summary.prefix_count, 4),
      indent + "Number of QTH-squares " + platform::format_integer(summary.square_count, 4),
      "",
  };
}

std::vector<std::string> closing_lines() {
  return {"", "", "      Operator signature ..........................", "",
          "          (  made by zepran v 4.1 )"};
}

}  // namespace contest
