#pragma once

// The QSO editor's keys, one row each: what a key does, whether it works
// where it is pressed (the field's line going on as typed) or ends the field,
// its part of the key help line on row 24, and the name the help page gives
// it. The editor dispatches from this table, the key help line is made from
// it, and a test holds the help page's key list to it. A new key is a row
// here and a case in the editor's `run_command`.
//
// A key is its code as a read line reports it: a plain key's code (Enter,
// Esc, Ctrl-C) or an extended key's second code. Keys that end a field are
// those `tui::read_line` ends on; any other extended key must be in-line.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_codes.hpp"
#include "station/bilingual.hpp"

namespace contest {

enum class EditorCommand {
  leave,               // the editor ends
  take_field,          // the typed text is checked and the next field read
  previous,            // the field above, or the stored QSO before
  next,                // the field below, or the stored QSO after, or a new one
  delete_qso,          // asks, then deletes the stored QSO shown
  insert_qso,          // asks, then inserts a QSO with the default values
  help,                // the help page, then the suggestions' page
  same_field,          // the same field again
  turn_antenna,        // short path (F7) or long path (F8), the line going on
  switch_suggestions,  // suggestions off or on, the line going on
  show_map,            // the map of worked squares until Alt-M or Esc, the line going on
  send_message,        // F3 to F6: the keyer's message, the line going on
  typed_message,       // a line to type a message in for the keyer, then the field again
  keyer_speed,         // the keyer's speed up (PgUp) or down (PgDn), the line going on
  station_qsos,        // the other positions' QSOs on the form until Esc, the line going on
};

struct EditorKey {
  uint8_t code;
  EditorCommand command;
  bool in_line;
  station::Bilingual help_line;  // empty when the help line does not show it
  station::Bilingual help_name;  // as the help page names it; empty for none
};

namespace editor_key = platform::key;

inline constexpr std::array kEditorKeys = {
    EditorKey{editor_key::enter, EditorCommand::take_field, false, {}, {"Enter", "Enter"}},
    EditorKey{editor_key::esc, EditorCommand::leave, false, {}, {"Esc", "Esc"}},
    EditorKey{editor_key::ctrl_c, EditorCommand::leave, false, {}, {}},
    EditorKey{editor_key::up, EditorCommand::previous, false, {}, {"Up/Down", "Pil upp/ned"}},
    EditorKey{editor_key::down, EditorCommand::next, false, {}, {"Up/Down", "Pil upp/ned"}},
    EditorKey{editor_key::f9,
              EditorCommand::delete_qso,
              false,
              {"    F9 - delete present QSO      ", "     F9 - sudda visat QSO        "},
              {"F9", "F9"}},
    EditorKey{editor_key::f10,
              EditorCommand::insert_qso,
              false,
              {"      F10 - insert new QSO after present     ",
               "      F10 - sätt in nytt QSO efter visat     "},
              {"F10", "F10"}},
    EditorKey{editor_key::f1, EditorCommand::help, false, {}, {"F1", "F1"}},
    EditorKey{editor_key::alt_h, EditorCommand::help, false, {}, {}},
    EditorKey{editor_key::alt_x, EditorCommand::same_field, false, {}, {}},
    EditorKey{editor_key::f7, EditorCommand::turn_antenna, true, {}, {"F7", "F7"}},
    EditorKey{editor_key::f8, EditorCommand::turn_antenna, true, {}, {"F8", "F8"}},
    EditorKey{editor_key::f2, EditorCommand::switch_suggestions, true, {}, {"F2", "F2"}},
    EditorKey{editor_key::alt_m, EditorCommand::show_map, true, {}, {"Alt-M", "Alt-M"}},
    EditorKey{editor_key::f3, EditorCommand::send_message, true, {}, {"F3-F6", "F3-F6"}},
    EditorKey{editor_key::f4, EditorCommand::send_message, true, {}, {"F3-F6", "F3-F6"}},
    EditorKey{editor_key::f5, EditorCommand::send_message, true, {}, {"F3-F6", "F3-F6"}},
    EditorKey{editor_key::f6, EditorCommand::send_message, true, {}, {"F3-F6", "F3-F6"}},
    EditorKey{editor_key::alt_k, EditorCommand::typed_message, true, {}, {"Alt-K", "Alt-K"}},
    EditorKey{editor_key::page_up, EditorCommand::keyer_speed, true, {}, {"PgUp", "PgUp"}},
    EditorKey{editor_key::page_down, EditorCommand::keyer_speed, true, {}, {"PgDn", "PgDn"}},
    EditorKey{editor_key::alt_o, EditorCommand::station_qsos, true, {}, {"Alt-O", "Alt-O"}},
};

// The row of a key that ends a field, or of an in-line key; null for none.
const EditorKey* field_end_key(uint8_t code);
const EditorKey* in_line_key(uint8_t second_code);

// Row 24's text in the language: the help line parts of the table in its
// order, between them code page 437's vertical line.
std::string key_help_text(station::Language language);

}  // namespace contest
