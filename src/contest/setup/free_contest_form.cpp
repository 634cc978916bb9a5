#include "contest/setup/free_contest_form.hpp"

#include <array>
#include <string>

#include "contest/scoring/log_variant.hpp"
#include "contest/setup/answer_field.hpp"
#include "contest/setup/free_contest_answers.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/messages.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

constexpr std::array<station::Bilingual, 5> kIntroduction = {{
    {" Please enter your choice !   You can answer more than one choice.",
     " Ange dina val !   Du kan ange ett eller flera alternativ."},
    {"", ""},
    {"              ( example:   AD   means    one point per Km multipyed",
     "             ( exempel:   AD  betyder  en poäng per Km multipicerat"},
    {"                        with number of square. More info in HELP  )",
     "                              med antalet rutor. Läs mer i HJÄLP )"},
    {"", ""},
}};

constexpr std::array<station::Bilingual, 9> kChoiceTexts = {{
    {" A  one point per Km distance.", " A  en poäng per Km avstånd."},
    {" B  one point per Km dist. If more than 2000 km, give 2000 points.",
     " B  en poäng per Km avstånd. Om mer än 2000 km, ges 2000 poäng."},
    {" C  one point per 10 Km distance.", " C  en poäng per 10 Km avstånd."},
    {" D  multiply varying points per square.", " D  multiplicera variabelt antal poäng per ruta."},
    {" E  multiply varying points per Call-prefix. (two first characters)",
     " E  multiplicera variabelt antal poäng per anrops signal -prefix"},
    {" F  add variable points per square.", " F  addera variabelt antal poäng per ruta."},
    {" G  add variable points per Call-prefix.",
     " G  addera variabelt antal poäng per anrops signal -prefix."},
    {" H  multiply with every 100 MHz ( 144 give 1 point, 432 give 4 ..)",
     " H  multiplicera vid varje 100 MHz (144 ger 1 poäng, 432 ger 4 ..)"},
    {" I  multiply with every GHz ( 2304 give 2 point, 10368 give 10 ..)",
     " I  multiplicera vid varje GHz (2304 ger 2 poäng, 10368 ger 10 ..)"},
}};

// From row 17; row 18 stays blank until a rule with a bonus is chosen.
constexpr std::array<station::Bilingual, 5> kPrompts = {{
    {"                    Your choice :", "                      Ditt val  :"},
    {"", ""},
    {"               Name of the test :", "               Namnet på testen :"},
    {"              Date for the test :", "         Datum då testen kördes :"},
    {" Type of rig ( HF VHF UHF SHF ) :", "  Typ av rig ( HF VHF UHF SHF ) :"},
}};

constexpr station::Bilingual kBonusPrompt = {
    " Factor for the variable points :             ( bonus )", " Faktor för variabla bonus poäng:"};
// The bonus prompt's row inside the window, wide enough that the prompt never wraps.
constexpr platform::Rect kBonusLine = {4, 18, 71, 18};

// The form's rows, which are screen rows; 22 is the closing position.
enum Row : int { choice = 17, bonus = 18, name = 19, date = 20, rig = 21, closing = 22 };

constexpr int kFieldColumn = 37;
constexpr int kLargestBonus = 1000;
constexpr int kHelpSection = 12;
constexpr LogVariant kNoClassNamed = {5, false};

// The longest answer of a row as the form reaches it moving on.
int longest_answer(int row) {
  switch (row) {
    case name:
      return 30;
    case date:
      return 10;
    case closing:
      return 0;
    default:
      return 4;
  }
}

class FreeContestForm : public AnswerForm {
 public:
  FreeContestForm(tui::Ui& ui, ContestSetup& setup) : ui_(ui), setup_(setup) {}

  LogVariant run() {
    draw();
    ask_answers(ui_, *this, tui::Message::command_not_valid, kHelpSection);
    tui::close_window(ui_);
    return variant_;
  }

  tui::Field field() const override { return {kFieldColumn, row_, max_length_}; }

  bool refused() const override { return input_error_; }

  bool accept(const tui::Field& field, const std::string& typed) override {
    input_error_ = false;
    if (row_ == closing) return false;
    take(field, typed);
    return true;
  }

  // Neither arrow past a refused answer; Down only once a choice letter was seen.
  void move(const tui::Field& field, tui::LineEnd arrow) override {
    const bool up = arrow == tui::LineEnd::up;
    if (input_error_ || (!up && !answer_given_)) return;
    show_answer(ui_, field, stored_answer());
    if (up) {
      move_back();
    } else {
      move_on();
    }
  }

 private:
  std::string text(const station::Bilingual& t) const {
    return station::in_language(ui_.settings.language, t);
  }

  void draw() {
    tui::use_window_colours(ui_);
    tui::open_window(ui_, 3, 1, 72, 23);
    auto& screen = ui_.screen();
    for (const auto& line : kIntroduction) screen.write_line(text(line));
    for (const auto& line : kChoiceTexts) screen.write_line(text(line));
    screen.line_break();
    for (const auto& line : kPrompts) screen.write_line(text(line));
  }

  std::string stored_answer() const {
    switch (row_) {
      case choice:
        return choice_text_;
      case bonus:
        return bonus_text();
      case name:
        return setup_.test_name;
      case date:
        return setup_.test_date;
      case rig:
        return rig_text_;
      default:
        return {};
    }
  }

  std::string bonus_text() const { return platform::format_fixed(setup_.bonus_factor, 3, 0); }

  void take(const tui::Field& field, const std::string& typed) {
    switch (row_) {
      case choice:
        take_choice(field, typed);
        return;
      case bonus: {
        const double factor = tui::parse_number(ui_, typed, false);
        setup_.bonus_factor = factor <= kLargestBonus ? factor : 1.0;
        show_answer(ui_, field, bonus_text());
        move_on();
        return;
      }
      case name:
      case date:
        (row_ == name ? setup_.test_name : setup_.test_date) = typed;
        show_answer(ui_, field, typed);
        input_error_ = typed.empty();
        if (!input_error_) move_on();
        return;
      case rig:
        take_rig(field, typed);
        return;
    }
  }

  void take_choice(const tui::Field& field, const std::string& typed) {
    const ChoiceReading reading = read_choice_letters(typed);
    setup_.scoring_choices = reading.choices;
    answer_given_ = reading.letter_seen;
    input_error_ = reading.refused;
    if (input_error_) return;
    choice_text_ = reading.text;
    show_answer(ui_, field, choice_text_);
    if (setup_.uses_bonus()) {
      tui::select_area(ui_, kBonusLine);
      ui_.screen().write(text(kBonusPrompt));
    }
    move_on();
  }

  void take_rig(const tui::Field& field, const std::string& typed) {
    const RigReading reading = read_rig_type(typed);
    input_error_ = reading.fault != RigFault::none;
    if (reading.fault == RigFault::no_class) variant_ = kNoClassNamed;
    if (input_error_) return;
    rig_text_ = reading.text;
    show_answer(ui_, field, rig_text_);
    variant_ = {reading.band_class, true};
    move_on();
  }

  void move_on() {
    if (row_ == choice) {
      row_ = setup_.uses_bonus() ? bonus : name;
    } else if (row_ != closing) {
      ++row_;
    }
    max_length_ = longest_answer(row_);
  }

  // Moving back the longest answer is 30 on the name row and 10 elsewhere:
  // the choice row reached from the bonus row and the type-of-rig row reached
  // from the closing position then take up to 10 characters.
  void move_back() {
    if (row_ == choice) return;
    if (row_ == name) {
      tui::select_area(ui_, kBonusLine);
      row_ = choice;
      max_length_ = longest_answer(choice);
      return;
    }
    --row_;
    max_length_ = row_ == name ? longest_answer(name) : 10;
  }

  tui::Ui& ui_;
  ContestSetup& setup_;
  int row_ = choice;
  int max_length_ = longest_answer(choice);
  bool answer_given_ = false;
  bool input_error_ = false;
  std::string choice_text_;
  std::string rig_text_;
  LogVariant variant_;
};

}  // namespace

LogVariant define_free_contest(tui::Ui& ui, ContestSetup& setup) {
  setup.test_name.clear();
  setup.test_date.clear();
  setup.scoring_choices = {};
  return FreeContestForm(ui, setup).run();
}

}  // namespace contest
