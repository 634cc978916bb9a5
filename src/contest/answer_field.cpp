#include "contest/answer_field.hpp"

#include "tui/line_input.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

platform::Rect area_of(const geo::Field& field) {
  return {field.column, field.row, field.column + field.max_length, field.row};
}

}  // namespace

uint8_t read_answer(tui::Ui& ui, const geo::Field& field) {
  if (field.max_length > 0) {
    geo::show_in_field(ui, field, {});
  } else {
    geo::select_area(ui, area_of(field));
  }
  ui.max_input_length = field.max_length;
  return tui::read_line(ui);
}

void show_answer(tui::Ui& ui, const geo::Field& field, std::string_view text) {
  geo::select_area(ui, area_of(field));
  ui.screen().write(text);
}

}  // namespace contest
