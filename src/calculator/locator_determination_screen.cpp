#include "calculator/locator_determination_screen.hpp"

#include <string>

#include "calculator/angle_row_input.hpp"
#include "calculator/calculator_screen.hpp"
#include "entry/locator_entry.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace calculator {
namespace {

constexpr station::Bilingual kTitle = {"QTH locator determination", "Bestäm din QTH locator"};
constexpr station::Bilingual kColumnHeader = {"Degrees  Minutes  Seconds",
                                              "Grader   Minuter Sekunder"};
constexpr station::Bilingual kLongitudePrompt = {"Enter  your  longitude:",
                                                 "    Ange din  longitud:"};
constexpr station::Bilingual kLatitudePrompt = {"Enter  your   latitude:",
                                                "    Ange din  latitud :"};
constexpr station::Bilingual kLongitudeLabel = {"  Longitude ", "  Longitud "};
constexpr station::Bilingual kLatitudeLabel = {"  Latitude ", "  Latitud "};
constexpr station::Bilingual kLocatorLabel = {"QTH-locator is : ", "QTH-locatorn är : "};

constexpr platform::Rect kFrame = {8, 4, 66, 16};
constexpr int kTitleIndent = 9, kHeaderIndent = 29, kPromptIndent = 4, kLocatorIndent = 11;
constexpr int kLongitudeRow = 9, kLatitudeRow = 10;
constexpr platform::Rect kResultArea = {11, 12, 65, 15};
constexpr int kHelpSection = 7;

// The point's locator under its entered values; message 7 or 6 instead when
// the point is off the grid.
void show_locator(tui::Ui& ui, const station::ScreenTexts& text, const entry::DmsEntry& longitude,
                  const entry::DmsEntry& latitude) {
  std::string locator;
  if (!entry::encode_locator(
          ui, {entry::dms_to_degrees(longitude), entry::dms_to_degrees(latitude)}, locator))
    return;
  auto& screen = ui.screen();
  tui::select_area(ui, kResultArea);
  screen.write_line(text(kLongitudeLabel) + dms_text(longitude) + text(kLatitudeLabel) +
                    dms_text(latitude));
  screen.line_break();
  screen.write_line(indented(kLocatorIndent, text(kLocatorLabel) + locator));
}

}  // namespace

uint8_t locator_determination_screen(tui::Ui& ui) {
  const station::ScreenTexts text(ui.settings.language);
  tui::open_framed_window(
      ui, kFrame,
      {"", indented(kTitleIndent, text(kTitle)), "", indented(kHeaderIndent, text(kColumnHeader)),
       indented(kPromptIndent, text(kLongitudePrompt)),
       indented(kPromptIndent, text(kLatitudePrompt)), "", ""});

  AngleRowInput input(kLongitudeRow);
  entry::DmsEntry longitude;
  const auto restart_row = [&] {
    clear_angle_rows(ui, input.row(), input.row());
    input.start_row(input.row());
  };
  for (;;) {
    switch (input.read(ui)) {
      case AngleRowInput::Event::leave:
        tui::close_window(ui);
        return ui.last_key;
      case AngleRowInput::Event::help:
        tui::show_help(ui, kHelpSection);
        restart_row();
        break;
      case AngleRowInput::Event::refused:
        restart_row();
        break;
      case AngleRowInput::Event::up:
        break;
      case AngleRowInput::Event::row_done:
        if (input.row() == kLongitudeRow) {
          longitude = input.values();
          input.start_row(kLatitudeRow);
        } else {
          show_locator(ui, text, longitude, input.values());
          clear_angle_rows(ui, kLongitudeRow, kLatitudeRow);
          input.start_row(kLongitudeRow);
        }
        break;
    }
  }
}

}  // namespace calculator
