#include "contest/editor/qso_form.hpp"

#include <array>

#include "contest/editor/editor_keys.hpp"
#include "platform/colours.hpp"
#include "platform/number_format.hpp"
#include "tui/form_field.hpp"
#include "tui/line_input.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

constexpr std::array<FormField, form_row::notes - form_row::band + 1> kFields = {{
    {{25, 8, 32, 8}, 6, true, {" Band (MHz)  :", " Band (MHz)  :"}},
    {{25, 9, 36, 9}, 10, false, {" Call  sign  :", " Anrop signal:"}},
    {{25, 10, 31, 10}, 5, false, {" Time  (GMT) :", " Tid   (GMT) :"}},
    {{25, 11, 32, 11}, 6, false, {" RST sent    :", " RST sent    :"}},
    {{25, 12, 32, 12}, 6, false, {" RST received:", " RST mottaget:"}},
    {{25, 13, 32, 13}, 6, false, {" QTH-locator :", " QTH-locator :"}},
    {{29, 14, 35, 14}, 5, true, {" Mode (CW,SSB..) :", " Typ  (CW,SSB..) :"}},
    {{29, 15, 40, 15}, 10, true, {" Nots or Testmess:", " Not el meddel  :"}},
}};

constexpr platform::Rect kKeyHelpLine = {1, 24, 80, 24};
constexpr platform::Rect kKeyHelpCleared = {1, 24, 79, 24};

constexpr station::Bilingual kHeading = {" Please enter your data for the QSO",
                                         " Ange dina uppgifter om QSO:et"};
constexpr platform::Rect kFrameWithNotes = {8, 4, 45, 17};
constexpr platform::Rect kFrameWithoutNotes = {8, 4, 45, 16};

constexpr platform::Rect kHeaderLine = {10, 5, 39, 5};
constexpr station::Bilingual kNewLog = {"QSO to bee entered, new log",
                                        "QSO för inmatning , ny log "};
constexpr station::Bilingual kNewQso = {"QSO to bee entered (", "QSO för inmatning  ("};
constexpr station::Bilingual kStoredQso = {"QSO number ", "QSO nummer "};
constexpr int kNumberWidth = 4;

// Writes in an area of its own and puts the active window and cursor back, so
// that the window stack's saved cursor stays right.
template <typename Draw>
void outside_window(platform::TextPage& screen, platform::Rect area, Draw draw) {
  const platform::Rect window = screen.window();
  const int column = screen.cursor_column(), row = screen.cursor_row();
  screen.set_window(area);
  draw();
  screen.set_window(window);
  screen.go_to(column, row);
}

}  // namespace

const FormField& form_field(int row) {
  return kFields.at(row - form_row::band);
}

void write_key_help_line(tui::Ui& ui) {
  tui::use_window_colours(ui);
  auto& screen = ui.screen();
  outside_window(screen, kKeyHelpLine, [&] { screen.write(key_help_text(ui.settings.language)); });
}

void clear_key_help_line(tui::Ui& ui) {
  auto& screen = ui.screen();
  screen.set_background(platform::colour::black);
  outside_window(screen, kKeyHelpCleared, [&] { screen.clear_window(); });
}

platform::Rect qso_form_frame(bool notes_row) {
  return notes_row ? kFrameWithNotes : kFrameWithoutNotes;
}

void open_qso_form(tui::Ui& ui, bool notes_row) {
  const auto language = ui.settings.language;
  const platform::Rect frame = qso_form_frame(notes_row);
  tui::use_window_colours(ui);
  tui::open_window(ui, frame.left, frame.top, frame.right, frame.bottom);
  auto& screen = ui.screen();
  screen.write_line("");
  screen.write_line(station::in_language(language, kHeading));
  screen.write_line("");
  for (int row = form_row::band; row <= last_field_row(notes_row); ++row) {
    screen.write_line(station::in_language(language, form_field(row).prompt));
  }
}

std::string header_text(station::Language language, bool entry_mode, bool log_empty,
                        int32_t present_index) {
  if (!entry_mode) {
    return station::in_language(language, kStoredQso) +
           platform::format_integer(present_index + 1, kNumberWidth) + std::string(12, ' ');
  }
  if (log_empty) return station::in_language(language, kNewLog);
  return station::in_language(language, kNewQso) +
         platform::format_integer(present_index + 2, kNumberWidth) + ")   ";
}

void write_header_line(tui::Ui& ui, std::string_view text, int background) {
  tui::select_area(ui, kHeaderLine);
  ui.screen().set_background(background);
  ui.screen().write(text);
}

QsoRecord laid_over(const QsoRecord& form, const QsoRecord& before, const QsoRecord& after) {
  QsoRecord laid = after;
  const auto keep_changed = [&](auto QsoRecord::*field) {
    if (form.*field != before.*field) laid.*field = form.*field;
  };
  keep_changed(&QsoRecord::band_mhz);
  keep_changed(&QsoRecord::call_sign);
  keep_changed(&QsoRecord::time_gmt);
  keep_changed(&QsoRecord::rst_sent);
  keep_changed(&QsoRecord::rst_received);
  keep_changed(&QsoRecord::locator);
  keep_changed(&QsoRecord::mode);
  keep_changed(&QsoRecord::notes);
  return laid;
}

std::string field_text(const QsoRecord& record, int row, bool time_taken) {
  switch (row) {
    case form_row::band:
      return platform::format_integer(record.band_mhz, 0);
    case form_row::call_sign:
      return record.call_sign;
    case form_row::time:
      return record.time_gmt == 0 && !time_taken ? ""
                                                 : platform::format_fixed(record.time_gmt, 2, 2);
    case form_row::rst_sent:
      return record.rst_sent;
    case form_row::rst_received:
      return record.rst_received;
    case form_row::locator:
      return record.locator;
    case form_row::mode:
      return record.mode;
    default:  // the notes
      return record.notes;
  }
}

void write_in_field(tui::Ui& ui, int row, std::string_view text) {
  tui::select_area(ui, form_field(row).area);
  ui.screen().write(text);
}

void show_qso_form(tui::Ui& ui, const QsoRecord& record, bool notes_row, bool time_taken) {
  for (int row = form_row::band; row <= last_field_row(notes_row); ++row) {
    write_in_field(ui, row, field_text(record, row, time_taken));
  }
}

void show_value_being_read(tui::Ui& ui, const QsoRecord& record, int row) {
  const FormField& field = form_field(row);
  auto& screen = ui.screen();
  tui::use_field_colours(ui);
  screen.set_window(field.area);
  screen.clear_window();
  if (field.shows_value) {
    screen.write(field_text(record, row));
    screen.go_to(1, 1);
  }
}

tui::TypedLine read_form_field(tui::Ui& ui, const QsoRecord& record, int row,
                               const tui::WhileWaiting* while_waiting,
                               const tui::InLineKeys* in_line_keys) {
  const FormField& field = form_field(row);
  show_value_being_read(ui, record, row);
  tui::TypedLine typed = tui::read_line(ui, field.longest_input, while_waiting, in_line_keys);
  tui::select_area(ui, field.area);
  return typed;
}

}  // namespace contest
