#include "contest/setup/answer_field.hpp"

#include "tui/ui.hpp"

namespace contest {
namespace {

platform::Rect area_of(const tui::Field& field) {
  return {field.column, field.row, field.column + field.max_length, field.row};
}

}  // namespace

tui::TypedLine read_answer(tui::Ui& ui, const tui::Field& field) {
  if (field.max_length > 0) {
    tui::show_in_field(ui, field, {});
  } else {
    tui::select_area(ui, area_of(field));
  }
  return tui::read_line(ui, field.max_length);
}

void show_answer(tui::Ui& ui, const tui::Field& field, std::string_view text) {
  tui::select_area(ui, area_of(field));
  ui.screen().write(text);
}

}  // namespace contest
