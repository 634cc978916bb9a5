#pragma once

// The answer fields of the contest definition forms.

#include <string>
#include <string_view>

#include "tui/form_field.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Reads an answer in the field, cleared in the field colours; a closing
// position (a field of no characters) keeps the window colours.
tui::TypedLine read_answer(tui::Ui& ui, const tui::Field& field);

// Writes an accepted or stored answer over its field in the window colours.
void show_answer(tui::Ui& ui, const tui::Field& field, std::string_view text);

// A form of answers asked one at a time, which says what its answers and
// arrows do.
class AnswerForm {
 public:
  virtual ~AnswerForm() = default;
  // The field of the answer asked now.
  virtual tui::Field field() const = 0;
  // The last answer was refused: its message comes before the next.
  virtual bool refused() const = 0;
  // Takes an answer ended by Enter; false when that ends the form.
  virtual bool accept(const tui::Field& field, const std::string& typed) = 0;
  // Up or Down pressed in the field.
  virtual void move(const tui::Field& field, tui::LineEnd arrow) = 0;
};

// Asks the form's answers until Esc, Ctrl-C or an Enter that ends it; F1 and
// Alt-H show the help section and come back to the same field.
void ask_answers(tui::Ui& ui, AnswerForm& form, tui::Message refusal, int help_section);

}  // namespace contest
