#include "calculator/locator_path_screen.hpp"

#include <optional>
#include <string>

#include "entry/antenna_keys.hpp"
#include "entry/locator_entry.hpp"
#include "geodesy/great_circle.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace calculator {
namespace {

constexpr station::Bilingual kTitle = {" Direction and distance from QTH",
                                       " Riktning och avstånd från givet QTH"};
constexpr station::Bilingual kHomePrompt = {" Enter your home  QTH-locator:",
                                            "     Ge din hem   QTH-locator:"};
constexpr station::Bilingual kSecondPrompt = {" Enter the second QTH-locator:",
                                              " Ge motstationens QTH-locator:"};
constexpr station::Bilingual kFrom = {" From ", " Från "};
constexpr station::Bilingual kTo = {" to ", " till "};
constexpr station::Bilingual kKm = {" km ", " km "};
constexpr station::Bilingual kDeg = {" deg", " gr"};

constexpr platform::Rect kFrame = {8, 4, 50, 14};
constexpr tui::Field kHomeField = {39, 8, 7};
constexpr tui::Field kSecondField = {39, 10, 7};
constexpr platform::Rect kResultLine = {9, 12, 49, 12};
constexpr int kHelpSection = 3;

void show_path(tui::Ui& ui, const station::ScreenTexts& text, const std::string& from,
               const std::string& to, const geo::PathResult& path) {
  tui::select_area(ui, kResultLine);
  ui.screen().write(text(kFrom) + from + text(kTo) + to + " " +
                    platform::format_fixed(path.distance_whole_km, 5, 0) + text(kKm) +
                    platform::format_integer(path.bearing_deg, 3) + text(kDeg));
}

// What the screen knows between two entries.
struct PathState {
  bool in_home_field = true;
  bool last_valid = false;
  // The home point is used only while the home field shows its locator: a
  // refused home entry blanks the field, and the second field can then be
  // reached only through a new valid home locator.
  std::string home_locator;
  geo::Coordinates home;
  // The bearing of the result line, where F7 and F8 turn the antenna.
  std::optional<int> result_bearing;
};

// A locator accepted in either field: a valid home moves on to the second
// field, a valid second one shows the path from home.
void accept_locator(tui::Ui& ui, const station::ScreenTexts& text, std::string locator,
                    PathState& state) {
  geo::Coordinates centre;
  state.last_valid = entry::decode_locator(ui, locator, centre);
  if (state.in_home_field) {
    state.home_locator = state.last_valid ? locator : "";
    if (state.last_valid) {
      tui::show_in_field(ui, kHomeField, state.home_locator);
      state.home = centre;
      state.in_home_field = false;
    }
  } else if (state.last_valid) {
    const geo::PathResult path = geo::distance_and_bearing(state.home, centre);
    show_path(ui, text, state.home_locator, locator, path);
    state.result_bearing = path.bearing_deg;
  }
}

}  // namespace

uint8_t locator_path_screen(tui::Ui& ui) {
  const station::ScreenTexts text(ui.settings.language);
  tui::open_framed_window(
      ui, kFrame, {"", text(kTitle), "", text(kHomePrompt), "", text(kSecondPrompt), "", ""});

  PathState state;
  // A line left unfinished in the second field is dropped, and so is its text.
  const auto go_to_home_field = [&] {
    if (!state.in_home_field) tui::show_in_field(ui, kSecondField, "");
    state.in_home_field = true;
  };
  const tui::InLineKeys turn_antenna =
      entry::antenna_keys(ui.machine.rotator, [&state] { return state.result_bearing; });
  for (;;) {
    tui::FieldEntry typed = state.in_home_field
                                ? tui::read_field(ui, kHomeField, state.home_locator, &turn_antenna)
                                : tui::read_field(ui, kSecondField, {}, &turn_antenna);
    switch (typed.end) {
      case tui::LineEnd::leave:
        tui::close_window(ui);
        return ui.last_key;
      case tui::LineEnd::help:
        tui::show_help(ui, kHelpSection);
        go_to_home_field();
        break;
      case tui::LineEnd::up:
        go_to_home_field();
        break;
      case tui::LineEnd::down:
        if (state.last_valid) state.in_home_field = false;
        break;
      case tui::LineEnd::none:
        break;
      case tui::LineEnd::accept:
        accept_locator(ui, text, std::move(typed.text), state);
        break;
    }
  }
}

}  // namespace calculator
