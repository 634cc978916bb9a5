#include "contest/exchange_form/exchange_form.hpp"

#include <array>
#include <string>

#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange/exchange_formats.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/word_lines.hpp"
#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

const std::string kHeadingEnglish =
    "  Export the log as " + exchange_format_list({.between = ", ", .last = " or "}) + " file !";
const std::string kHeadingSwedish =
    "  Exportera loggen som " +
    exchange_format_list({.between = ", ", .last = " eller ", .after = "-"}) + "fil !";
const station::Bilingual kHeading = {kHeadingEnglish, kHeadingSwedish};
constexpr station::Bilingual kKeys = {"  Enter on the last row writes the file, Esc leaves.",
                                      "  Enter på sista raden skriver filen, Esc lämnar."};
const std::string kBadFormatEnglish =
    "   Format: " + exchange_format_list({.between = ", ", .last = " or "}) + " !";
const std::string kBadFormatSwedish =
    "   Format: " + exchange_format_list({.between = ", ", .last = " eller "}) + " !";
const station::Bilingual kBadFormat = {kBadFormatEnglish, kBadFormatSwedish};
constexpr station::Bilingual kBadDate = {"   Date: YYYY-MM-DD, e.g. 2026-09-05",
                                         "   Datum: ÅÅÅÅ-MM-DD, t.ex. 2026-09-05"};

constexpr station::Bilingual kNotWritten = {"   No file written: see the form !",
                                            "   Ingen fil skriven: se formuläret !"};
constexpr station::Bilingual kAnswersNotRemembered = {" The answers cannot be kept in ZEPRAN.EXP",
                                                      " Svaren kan inte sparas i ZEPRAN.EXP"};

struct Row {
  station::Bilingual label;
  std::string ExportAnswers::*answer;  // none for the format
  int max_length;
};

constexpr int kFirstRow = 8, kFieldColumn = 33, kResultRow = 19;
// Three rows of the window's width hold the longest result.
constexpr size_t kResultRows = 3, kResultWidth = 71;
// The form's two pages of help, one after the other.
constexpr std::array<int, 2> kHelpSections = {18, 20};

const std::string kFormatLabel =
    " Format (" + exchange_format_list({.between = "/", .last = "/"}) + "):";
const std::array<Row, 9> kRows = {{
    {{kFormatLabel, kFormatLabel}, nullptr, 8},
    {{" Contest name              :", " Testens namn              :"}, &ExportAnswers::contest, 30},
    {{" Date of first QSO         :", " Datum för första QSO      :"}, &ExportAnswers::date, 10},
    {{" Section (SINGLE, MULTI..) :", " Klass (SINGLE, MULTI..)   :"}, &ExportAnswers::section, 20},
    {{" Club                      :", " Klubb                     :"}, &ExportAnswers::club, 30},
    {{" E-mail                    :", " E-post                    :"}, &ExportAnswers::email, 40},
    {{" Power in watts            :", " Effekt i watt             :"}, &ExportAnswers::power, 6},
    {{" Operators                 :", " Operatörer                :"},
     &ExportAnswers::operators,
     40},
    {{" Band in MHz (EDI only)    :", " Band i MHz (bara EDI)     :"}, &ExportAnswers::band, 5},
}};
constexpr int kLastRow = static_cast<int>(kRows.size()) - 1;

tui::Field field_of(int n) {
  return {kFieldColumn, kFirstRow + n, kRows[static_cast<size_t>(n)].max_length};
}

class ExportForm {
 public:
  ExportForm(tui::Ui& ui, station::ConfigFile& config, const std::string& last_test_name,
             const std::string& last_test_date)
      : ui_(ui),
        config_(config),
        answers_(load_export_answers(ui.machine.files, ui.machine.file_system)) {
    if (!last_test_name.empty()) answers_.contest = last_test_name;
    if (const auto date = read_date(last_test_date)) answers_.date = iso_date(*date);
  }

  void run() {
    draw();
    for (int n = 0;;) {
      const tui::FieldEntry entry = tui::read_field(ui_, field_of(n), value(n));
      const tui::LineEnd end = entry.end;
      show(n);
      switch (end) {
        case tui::LineEnd::leave:
          tui::close_window(ui_);
          return;
        case tui::LineEnd::accept:
          if (!take(n, entry.text)) break;
          if (n == kLastRow) {
            export_log();
          } else {
            ++n;
          }
          break;
        case tui::LineEnd::up:
          n = std::max(n - 1, 0);
          break;
        case tui::LineEnd::down:
          n = std::min(n + 1, kLastRow);
          break;
        case tui::LineEnd::help:
          for (const int section : kHelpSections) tui::show_help(ui_, section);
          break;
        case tui::LineEnd::none:
          break;
      }
    }
  }

 private:
  std::string text(const station::Bilingual& t) const {
    return station::in_language(ui_.settings.language, t);
  }

  std::string value(int n) const {
    const Row& row = kRows[static_cast<size_t>(n)];
    if (row.answer == nullptr) return std::string(exchange_format_name(answers_.format));
    return (answers_.*row.answer).substr(0, static_cast<size_t>(row.max_length));
  }

  void show(int n) {
    tui::select_area(
        ui_, {kFieldColumn, kFirstRow + n, kFieldColumn + field_of(n).max_length, kFirstRow + n});
    ui_.screen().write(value(n));
  }

  void draw() {
    tui::use_window_colours(ui_);
    tui::open_window(ui_, 3, 4, 77, 22);
    auto& screen = ui_.screen();
    screen.line_break();
    screen.write_line(text(kHeading));
    screen.line_break();
    for (const auto& row : kRows) screen.write_line(text(row.label));
    screen.line_break();
    screen.write_line(text(kKeys));
    for (int n = 0; n <= kLastRow; ++n) show(n);
  }

  // An empty Enter keeps the answer; false when the typed one is refused.
  bool take(int n, const std::string& typed) {
    if (typed.empty()) return true;
    const Row& row = kRows[static_cast<size_t>(n)];
    if (row.answer == nullptr) {
      const auto format = exchange_format_named(typed);
      if (!format) return refuse(kBadFormat);
      answers_.format = *format;
    } else if (row.answer == &ExportAnswers::date) {
      const auto date = read_date(typed);
      if (!date) return refuse(kBadDate);
      answers_.date = iso_date(*date);
    } else {
      answers_.*row.answer = typed;
    }
    show(n);
    return true;
  }

  bool refuse(const station::Bilingual& message) {
    tui::show_error(ui_, message);
    return false;
  }

  void export_log() {
    auto& files = ui_.machine.files;
    auto& file_system = ui_.machine.file_system;
    ExportOutcome outcome =
        prepare_export(files, file_system, config_, answers_, ui_.machine.clock.now());
    tui::select_area(ui_, {4, kResultRow, 76, kResultRow + kResultRows - 1});
    if (outcome.problem || !write_export_file(files, file_system, outcome.file_name, outcome)) {
      // The problem is too long for the message box: it stands on the form.
      show_result(problem_text(outcome, ui_.settings.language));
      tui::show_error(ui_, kNotWritten);
      return;
    }
    show_result(result_text(outcome, outcome.file_name, ui_.settings.language));
    if (save_export_answers(files, file_system, answers_) != platform::WriteFault::none) {
      tui::show_error(ui_, kAnswersNotRemembered);
    }
  }

  // The rows below the form, each begun with a blank and broken between
  // words short of the window's edge, so that no line wraps by itself.
  void show_result(const std::string& text) {
    const auto lines = platform::word_lines(text, kResultWidth);
    for (size_t n = 0; n < lines.size() && n < kResultRows; ++n) {
      if (n > 0) ui_.screen().line_break();
      ui_.screen().write(" " + lines[n]);
    }
  }

  tui::Ui& ui_;
  station::ConfigFile& config_;
  ExportAnswers answers_;
};

}  // namespace

void export_form(tui::Ui& ui, station::ConfigFile& config, const std::string& last_test_name,
                 const std::string& last_test_date) {
  ExportForm(ui, config, last_test_name, last_test_date).run();
}

}  // namespace contest
