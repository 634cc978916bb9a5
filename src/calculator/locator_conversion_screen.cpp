#include "calculator/locator_conversion_screen.hpp"

#include <string>

#include "calculator/calculator_screen.hpp"
#include "entry/locator_entry.hpp"
#include "geodesy/locator.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace calculator {
namespace {

constexpr station::Bilingual kTitle = {" Convert QTH-locator to longitude and latitude",
                                       " Beräkna longitud och latitud från QTH-locator"};
constexpr station::Bilingual kPrompt = {" Enter your QTH-locator : ", "      Ange  QTH-locator : "};
constexpr station::Bilingual kLocatorLabel = {"QTH-locator ", "QTH-locator "};
constexpr station::Bilingual kLongitudeLabel = {"Longitude: ", "Longitud : "};
constexpr station::Bilingual kLatitudeLabel = {"Latitude: ", "Latitud : "};

constexpr platform::Rect kFrame = {8, 4, 61, 14};
constexpr tui::Field kLocatorField = {36, 8, 7};
constexpr platform::Rect kResultArea = {10, 10, 58, 12};
constexpr int kLocatorIndent = 14, kCornerIndent = 4;
constexpr int kHelpSection = 8;

// The locator and the corner of its area, in whole degrees and minutes.
void show_corner(tui::Ui& ui, const station::ScreenTexts& text, const std::string& locator) {
  const geo::LocatorCorner corner = geo::locator_corner(locator);
  auto& screen = ui.screen();
  tui::select_area(ui, kResultArea);
  screen.write_line(indented(kLocatorIndent, text(kLocatorLabel) + locator));
  screen.line_break();
  screen.write(indented(kCornerIndent, text(kLongitudeLabel)) +
               platform::format_fixed(corner.lon_degrees, 3, 0) + "," +
               platform::format_fixed(corner.lon_minutes, 2, 0) + "   " + text(kLatitudeLabel) +
               platform::format_fixed(corner.lat_degrees, 4, 0) + "," +
               platform::format_fixed(corner.lat_minutes, 2, 0));
}

}  // namespace

uint8_t locator_conversion_screen(tui::Ui& ui) {
  const station::ScreenTexts text(ui.settings.language);
  tui::open_framed_window(ui, kFrame, {"", text(kTitle), "", text(kPrompt), "", ""});
  for (;;) {
    tui::FieldEntry typed = tui::read_field(ui, kLocatorField);
    switch (typed.end) {
      case tui::LineEnd::leave:
        tui::close_window(ui);
        return ui.last_key;
      case tui::LineEnd::help:
        tui::show_help(ui, kHelpSection);
        break;
      case tui::LineEnd::accept: {
        std::string locator = std::move(typed.text);
        geo::Coordinates centre;
        if (entry::decode_locator(ui, locator, centre)) show_corner(ui, text, locator);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace calculator
