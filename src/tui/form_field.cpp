#include "tui/form_field.hpp"

#include "tui/line_input.hpp"
#include "tui/ui.hpp"

namespace tui {

LineEnd line_end(uint8_t code) {
  switch (code) {
    case key::enter:
      return LineEnd::accept;
    case key::esc:
    case key::ctrl_c:
      return LineEnd::leave;
    case key::f1:
    case key::alt_h:
      return LineEnd::help;
    case key::up:
      return LineEnd::up;
    case key::down:
      return LineEnd::down;
    default:
      return LineEnd::none;
  }
}

void show_in_field(Ui& ui, const Field& field, std::string_view text) {
  auto& screen = ui.screen();
  use_field_colours(ui);
  screen.set_window({field.column, field.row, field.column + field.max_length, field.row});
  screen.clear_window();
  screen.write(text);
}

FieldEntry read_field(Ui& ui, const Field& field, std::string_view shown,
                      const InLineKeys* in_line_keys) {
  show_in_field(ui, field, shown);
  ui.screen().go_to(1, 1);
  TypedLine line = read_line(ui, field.max_length, nullptr, in_line_keys);
  return {line_end(line.key), std::move(line.text)};
}

void select_area(Ui& ui, platform::Rect area) {
  use_window_colours(ui);
  ui.screen().set_window(area);
  ui.screen().clear_window();
}

}  // namespace tui
