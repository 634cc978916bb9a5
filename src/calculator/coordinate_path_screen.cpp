#include "calculator/coordinate_path_screen.hpp"

#include <array>
#include <string>

#include "calculator/angle_row_input.hpp"
#include "calculator/calculator_screen.hpp"
#include "entry/locator_entry.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace calculator {
namespace {

constexpr station::Bilingual kTitle = {" Direction and distance from longitude and latitude",
                                       " Riktning och avstånd från longitud och latitud"};
constexpr station::Bilingual kColumnHeader = {"Degrees  Minutes  Seconds",
                                              "Grader   Minuter  Sekunder"};
constexpr station::Bilingual kHomeLongitude = {" Enter your  home longitude:",
                                               " Ange din hemma longitud  :"};
constexpr station::Bilingual kHomeLatitude = {" Enter your  home  latitude:",
                                              " Ange din hemma  latitud  :"};
constexpr station::Bilingual kSecondLongitude = {" Enter the second longitude:",
                                                 " Ange motstations longitud:"};
constexpr station::Bilingual kSecondLatitude = {" Enter the second  latitude:",
                                                " Ange motstations  latitud:"};
constexpr station::Bilingual kFromLabel = {"  From long.  ", "  Från long.  "};
constexpr station::Bilingual kToLabel = {"  To   long.  ", "  Till long.  "};
constexpr station::Bilingual kLatitudeLabel = {"   lat. ", "   lat. "};
constexpr station::Bilingual kDistance = {"      Distance is ", "     Avståndet är "};
constexpr station::Bilingual kDirection = {" km  Direction is ", " km Riktningen är "};
constexpr station::Bilingual kUnit = {" deg.", " gr."};

constexpr platform::Rect kFrame = {8, 3, 66, 19};
constexpr int kHeaderIndent = 29;
constexpr platform::Rect kResultArea = {9, 14, 64, 17};
constexpr int kHelpSection = 4;

// Stages of the entry: the home point's longitude and latitude, then the
// second point's, each on its own screen row.
enum Stage { home_longitude, home_latitude, second_longitude, second_latitude };
constexpr std::array<int, 4> kStageRow = {8, 9, 11, 12};

geo::Coordinates point_of(const entry::DmsEntry& longitude, const entry::DmsEntry& latitude) {
  return {entry::dms_to_degrees(longitude), entry::dms_to_degrees(latitude)};
}

// The centre of the sub-square that holds the point; false after message 7 or 6.
bool sub_square_centre(tui::Ui& ui, geo::Coordinates point, geo::Coordinates& centre) {
  std::string locator;
  if (!entry::encode_locator(ui, point, locator)) return false;
  centre = geo::check_locator(locator).centre;
  return true;
}

bool same_degrees_and_minutes(const entry::DmsEntry& a, const entry::DmsEntry& b) {
  return a.degrees == b.degrees && a.minutes == b.minutes;
}

class CoordinatePathScreen {
 public:
  explicit CoordinatePathScreen(tui::Ui& ui) : ui_(ui), text_(ui.settings.language) {}

  uint8_t run() {
    tui::open_framed_window(ui_, kFrame,
                            {"", text_(kTitle), "", indented(kHeaderIndent, text_(kColumnHeader)),
                             text_(kHomeLongitude), text_(kHomeLatitude), "",
                             text_(kSecondLongitude), text_(kSecondLatitude), "", ""});
    for (;;) {
      switch (input_.read(ui_)) {
        case AngleRowInput::Event::leave:
          tui::close_window(ui_);
          return ui_.last_key;
        case AngleRowInput::Event::help:
          tui::show_help(ui_, kHelpSection);
          restart_at(home_longitude);
          break;
        case AngleRowInput::Event::up:
          restart_at(home_longitude);
          break;
        case AngleRowInput::Event::refused:
          restart_at(stage_ < second_longitude ? home_longitude : second_longitude);
          break;
        case AngleRowInput::Event::row_done:
          angles_[stage_] = input_.values();
          row_done();
          break;
      }
    }
  }

 private:
  void row_done() {
    switch (stage_) {
      case home_longitude:
      case second_longitude:
        input_.start_row(kStageRow[++stage_]);
        return;
      case home_latitude:
        if (sub_square_centre(ui_, home(), home_centre_)) {
          input_.start_row(kStageRow[++stage_]);
        } else {
          restart_at(home_longitude);
        }
        return;
      case second_latitude:
        if (geo::Coordinates second_centre; sub_square_centre(ui_, second(), second_centre)) {
          show_result(measure(second_centre));
        }
        restart_at(second_longitude);
    }
  }

  // Points in different sub-squares that differ in degrees or minutes are
  // measured between the sub-square centres, as their locators would be.
  geo::PathResult measure(geo::Coordinates second_centre) const {
    const bool exact =
        (same_degrees_and_minutes(angles_[home_longitude], angles_[second_longitude]) &&
         same_degrees_and_minutes(angles_[home_latitude], angles_[second_latitude])) ||
        home_centre_ == second_centre;
    return exact ? geo::distance_and_bearing(home(), second())
                 : geo::distance_and_bearing(home_centre_, second_centre);
  }

  void show_result(const geo::PathResult& path) {
    auto& screen = ui_.screen();
    tui::select_area(ui_, kResultArea);
    screen.write_line(text_(kFromLabel) + dms_text(angles_[home_longitude]) +
                      text_(kLatitudeLabel) + dms_text(angles_[home_latitude]));
    screen.write_line(text_(kToLabel) + dms_text(angles_[second_longitude]) +
                      text_(kLatitudeLabel) + dms_text(angles_[second_latitude]));
    screen.line_break();
    screen.write(text_(kDistance) + platform::format_fixed(path.distance_tenths_km, 6, 1) +
                 text_(kDirection) + std::to_string(path.bearing_deg) + text_(kUnit));
  }

  // Entry goes back to the stage's row; its rows and those after it are blanked.
  void restart_at(Stage first) {
    clear_angle_rows(ui_, kStageRow[first], kStageRow[second_latitude]);
    stage_ = first;
    input_.start_row(kStageRow[first]);
  }

  geo::Coordinates home() const {
    return point_of(angles_[home_longitude], angles_[home_latitude]);
  }
  geo::Coordinates second() const {
    return point_of(angles_[second_longitude], angles_[second_latitude]);
  }

  tui::Ui& ui_;
  const station::ScreenTexts text_;
  AngleRowInput input_{kStageRow[home_longitude]};
  int stage_ = home_longitude;
  std::array<entry::DmsEntry, 4> angles_;
  geo::Coordinates home_centre_;
};

}  // namespace

uint8_t coordinate_path_screen(tui::Ui& ui) {
  return CoordinatePathScreen(ui).run();
}

}  // namespace calculator
