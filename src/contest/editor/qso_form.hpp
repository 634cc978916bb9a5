#pragma once

// The QSO form: its window, the key help line below it, the header line and
// the field areas, one field per screen row from row 8 on.

#include <cstdint>
#include <string>
#include <string_view>

#include "contest/log/qso_record.hpp"
#include "platform/text_page.hpp"
#include "station/bilingual.hpp"
#include "station/station_settings.hpp"
#include "tui/line_input.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// Screen rows of the fields, in form order.
namespace form_row {
inline constexpr int band = 8, call_sign = 9, time = 10, rst_sent = 11, rst_received = 12,
                     locator = 13, mode = 14, notes = 15;
}  // namespace form_row

inline int last_field_row(bool notes_row) {
  return notes_row ? form_row::notes : form_row::mode;
}

struct FormField {
  platform::Rect area;  // one screen row
  int longest_input;
  bool shows_value;  // the current value stands in the field while it is edited
  station::Bilingual prompt;
};

// The field on a row from form_row::band to form_row::notes.
const FormField& form_field(int row);

// Row 24 in the window colours; the active window and the cursor stay.
void write_key_help_line(tui::Ui& ui);
// Row 24, columns 1 to 79, blank on black; the active window and the cursor stay.
void clear_key_help_line(tui::Ui& ui);

// The framed window with its heading and the prompts, in the window colours.
void open_qso_form(tui::Ui& ui, bool notes_row);
// The window's frame, on the screen.
platform::Rect qso_form_frame(bool notes_row);

// What the header line says: a new QSO (numbered after the log's last record,
// or on an empty log) or the stored QSO present_index.
std::string header_text(station::Language language, bool entry_mode, bool log_empty,
                        int32_t present_index);
// Clears the header line in the window colours and writes the text in the
// text colour on `background`.
void write_header_line(tui::Ui& ui, std::string_view text, int background);

// A stored QSO on the form that was corrected elsewhere meanwhile: each
// field the operator changed from `before` keeps the change, every other
// takes the correction's value.
QsoRecord laid_over(const QsoRecord& form, const QsoRecord& before, const QsoRecord& after);

// A field's value as its area shows it: the band as an integer, the time with
// two decimals (nothing while it is 0, unless the time was taken: 0.00 at
// midnight), the texts as they are.
std::string field_text(const QsoRecord& record, int row, bool time_taken = false);
// Clears the field's area in the window colours and writes the text there.
void write_in_field(tui::Ui& ui, int row, std::string_view text);
// Writes every field of the record in its area.
void show_qso_form(tui::Ui& ui, const QsoRecord& record, bool notes_row, bool time_taken);

// Reads a line in the field, painted in the field colour (showing the
// record's value where the field does); the area is then cleared in the
// window colours. The work while waiting, if any, runs while the line waits
// for its keys.
tui::TypedLine read_form_field(tui::Ui& ui, const QsoRecord& record, int row,
                               const tui::WhileWaiting* while_waiting = nullptr,
                               const tui::InLineKeys* in_line_keys = nullptr);
// The field's area in the field colour, with the record's value where the
// field shows one and the cursor in its first column: a field about to be
// read, or being read with nothing typed yet.
void show_value_being_read(tui::Ui& ui, const QsoRecord& record, int row);

}  // namespace contest
