#include "contest/setup/class_test_form.hpp"

#include <array>
#include <string>

#include "contest/setup/answer_field.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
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
size_t question_after_arrow(tui::LineEnd arrow, size_t question) {
  if (arrow == tui::LineEnd::up && question > name) return question - 1;
  if (arrow == tui::LineEnd::down && question < closing) return question + 1;
  return question;
}

class ClassTestQuestions : public AnswerForm {
 public:
  ClassTestQuestions(tui::Ui& ui, ContestSetup& setup)
      : ui_(ui), answers_{&setup.test_name, &setup.test_date} {}

  tui::Field field() const override { return kFields[question_]; }

  bool refused() const override { return input_error_; }

  bool accept(const tui::Field& field, const std::string& typed) override {
    if (question_ == closing) return false;
    input_error_ = typed.empty();
    if (input_error_) return true;
    *answers_[question_] = typed;
    show_answer(ui_, field, typed);
    if (question_ == name) answer_given_ = true;
    ++question_;
    return true;
  }

  // Only once a name is accepted, and never past a refused answer.
  void move(const tui::Field& field, tui::LineEnd arrow) override {
    if (input_error_ || !answer_given_) return;
    show_answer(ui_, field, question_ == closing ? std::string() : *answers_[question_]);
    question_ = question_after_arrow(arrow, question_);
  }

 private:
  tui::Ui& ui_;
  const std::array<std::string*, 2> answers_;
  size_t question_ = name;
  bool answer_given_ = false;
  bool input_error_ = false;
};

}  // namespace

void ask_class_test_questions(tui::Ui& ui, ContestSetup& setup) {
  setup.test_name.clear();
  setup.test_date.clear();
  setup.scoring_choices = {};
  open_questions_window(ui);
  ClassTestQuestions questions(ui, setup);
  ask_answers(ui, questions, tui::Message::must_write_something, kHelpSection);
  tui::close_window(ui);
}

}  // namespace contest
