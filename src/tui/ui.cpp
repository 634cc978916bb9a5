#include "tui/ui.hpp"

namespace tui {

uint8_t read_key(Ui& ui) {
  ui.last_key = ui.machine.keyboard.read_key();
  return ui.last_key;
}

void use_window_colours(Ui& ui) {
  ui.screen().set_background(ui.settings.background_colour);
  ui.screen().set_text_colour(ui.settings.text_colour);
}

void use_field_colours(Ui& ui) {
  ui.screen().set_background(ui.settings.field_colour);
  ui.screen().set_text_colour(ui.settings.text_colour);
}

}  // namespace tui
