#include "contest/setup/class_test_form.hpp"

#include <array>
#include <string>

#include "contest/setup/answer_field.hpp"
#include "station/bilingual.hpp"
#include "tui/help_viewer.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

constexpr station::Bilingual kHeading = {"      Please answer the questions !",
                                         "   Var vänlig besvara följande frågor !"};
constexpr station::Bilingual kNamePrompt = {" Name of the test :", " Namet på testen  :"};
constexpr station::Bilingual kDatePrompt = {" Date for the test:", " Testdagens datum :"};

// The name, the date and the closing position below them.
enum Question : size_t { name, date, closing };
constexpr std::array<tui::Field, 3> kFields = {{{29, 9, 30}, {29, 11, 10}, {29, 13, 0}}};

constexpr int kHelpSection = 11;

// The window with its heading and both prompts.
void open_questions_window(tui::Ui& ui) {
  const auto text = [&ui](const station::Bilingual& t) {
    return station::in_language(ui.settings.language, t);
  };
  tui::use_window_colours(ui);
  tui::open_window(ui, 8, 5, 61, 14);
  for (const auto& line : {std::string(), text(kHeading), std::string(), text(kNamePrompt),
                           std::string(), text(kDatePrompt)}) {
    ui.screen().write_line(line);
  }
}

// The question an arrow moves to, from the name down to the closing position.
size_t question_after_arrow(uint8_t key, size_t question) {
  if (key == tui::key::up && question > name) return question - 1;
  if (key == tui::key::down && question < closing) return question + 1;
  return question;
}

}  // namespace

void ask_class_test_questions(tui::Ui& ui, ContestSetup& setup) {
  setup.test_name.clear();
  setup.test_date.clear();
  setup.scoring_choices = {};
  open_questions_window(ui);

  const std::array<std::string*, 2> answers = {&setup.test_name, &setup.test_date};
  const auto stored = [&answers](size_t question) {
    return question == closing ? std::string() : *answers[question];
  };
  size_t question = name;
  bool answer_given = false;
  bool input_error = false;
  for (;;) {
    if (input_error) tui::show_error(ui, tui::Message::must_write_something);
    const tui::Field& field = kFields[question];
    const tui::TypedLine answer = read_answer(ui, field);
    const uint8_t end = answer.key;
    if (end == tui::key::esc || end == tui::key::ctrl_c) break;
    if (end == tui::key::enter) {
      if (question == closing) break;
      input_error = answer.text.empty();
      if (input_error) continue;
      *answers[question] = answer.text;
      show_answer(ui, field, answer.text);
      if (question == name) answer_given = true;
      ++question;
    } else if ((end == tui::key::up || end == tui::key::down) && !input_error && answer_given) {
      show_answer(ui, field, stored(question));
      question = question_after_arrow(end, question);
    } else if (end == tui::key::f1 || end == tui::key::alt_h) {
      tui::show_help(ui, kHelpSection);
    }
  }
  tui::close_window(ui);
}

}  // namespace contest
