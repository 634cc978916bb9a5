#include "geo/calculator_screen.hpp"

#include "tui/line_input.hpp"
#include "tui/number_format.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace geo {
namespace {

LineEnd line_end(uint8_t code) {
  switch (code) {
    case tui::key::enter:
      return LineEnd::accept;
    case tui::key::esc:
    case tui::key::ctrl_c:
      return LineEnd::leave;
    case tui::key::f1:
    case tui::key::alt_h:
      return LineEnd::help;
    case tui::key::up:
      return LineEnd::up;
    case tui::key::down:
      return LineEnd::down;
    default:
      return LineEnd::none;
  }
}

}  // namespace

void open_calculator_window(tui::Ui& ui, platform::Rect frame,
                            std::initializer_list<std::string_view> lines) {
  tui::use_window_colours(ui);
  tui::open_window(ui, frame.left, frame.top, frame.right, frame.bottom);
  for (const auto line : lines) ui.screen().write_line(line);
}

std::string indented(int blanks, std::string_view text) {
  return std::string(blanks, ' ').append(text);
}

void show_in_field(tui::Ui& ui, const Field& field, std::string_view text) {
  auto& screen = ui.screen();
  tui::use_field_colours(ui);
  screen.set_window({field.column, field.row, field.column + field.max_length, field.row});
  screen.clear_window();
  screen.write(text);
}

LineEnd read_field(tui::Ui& ui, const Field& field, std::string_view shown) {
  show_in_field(ui, field, shown);
  ui.screen().go_to(1, 1);
  ui.max_input_length = field.max_length;
  return line_end(tui::read_line(ui));
}

void select_area(tui::Ui& ui, platform::Rect area) {
  tui::use_window_colours(ui);
  ui.screen().set_window(area);
  ui.screen().clear_window();
}

std::string dms_text(const DmsEntry& angle) {
  return tui::format_fixed(angle.degrees, 3, 0) + "," + tui::format_fixed(angle.minutes, 3, 0) +
         "," + tui::format_fixed(angle.seconds, 3, 0);
}

}  // namespace geo
