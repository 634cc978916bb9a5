#include "contest/answer_field.hpp"

#include "tui/line_input.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

platform::Rect area_of(const tui::Field& field) {
  return {field.column, field.row, field.column + field.max_length, field.row};
}

}  // namespace

uint8_t read_answer(tui::Ui& ui, const tui::Field& field) {
  if (field.max_length > 0) {
    tui::show_in_field(ui, field, {});
  } else {
    tui::select_area(ui, area_of(field));
  }
  ui.max_input_length = field.max_length;
  return tui::read_line(ui);
}

void show_answer(tui::Ui& ui, const tui::Field& field, std::string_view text) {
  tui::select_area(ui, area_of(field));
  ui.screen().write(text);
}

}  // namespace contest
