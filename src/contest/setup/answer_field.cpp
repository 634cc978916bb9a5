#include "contest/setup/answer_field.hpp"

#include "tui/help_viewer.hpp"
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

void ask_answers(tui::Ui& ui, AnswerForm& form, tui::Message refusal, int help_section) {
  for (;;) {
    if (form.refused()) tui::show_error(ui, refusal);
    const tui::Field field = form.field();
    const tui::TypedLine answer = read_answer(ui, field);
    const tui::LineEnd end = tui::line_end(answer.key);
    switch (end) {
      case tui::LineEnd::leave:
        return;
      case tui::LineEnd::accept:
        if (!form.accept(field, answer.text)) return;
        break;
      case tui::LineEnd::up:
      case tui::LineEnd::down:
        form.move(field, end);
        break;
      case tui::LineEnd::help:
        tui::show_help(ui, help_section);
        break;
      case tui::LineEnd::none:
        break;
    }
  }
}

}  // namespace contest
