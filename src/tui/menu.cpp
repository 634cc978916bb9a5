#include "tui/menu.hpp"

#include <string>

#include "platform/letter_case.hpp"
#include "tui/help_viewer.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace tui {
namespace {

constexpr int kConfigurationRow = 13;

class MenuRun {
 public:
  MenuRun(Ui& ui, const MenuLayout& menu, int row)
      : ui_(ui), screen_(ui.screen()), menu_(menu), row_(row) {}

  int run() {
    open();
    if (menu_.warns_without_config) {
      if (ui_.settings.config_missing) {
        show_error(ui_, Message::configuration_missing);
        // The box leaves its blinking colour; the bar must not blink.
        screen_.set_text_colour(ui_.settings.text_colour);
        row_ = kConfigurationRow;
      }
      if (!in_range(row_)) row_ = kFirstEntryRow;
    }
    highlighted_ = entry_text(row_);
    for (;;) {
      move_bar_to(row_);
      if (finished_) break;
      screen_.write(highlighted_);
      screen_.go_to(1, 1);
      handle(platform::upper_case(read_key(ui_)));
      screen_.set_background(ui_.settings.background_colour);
      screen_.write(highlighted_);
      if (in_range(row_)) highlighted_ = entry_text(row_);
    }
    return row_;
  }

 private:
  int last_row() const { return kFirstEntryRow + static_cast<int>(menu_.entries.size()) - 1; }
  bool in_range(int row) const { return row >= kFirstEntryRow && row <= last_row(); }

  std::string entry_text(int row) const {
    return station::in_language(ui_.settings.language, menu_.entries[row - kFirstEntryRow].text);
  }

  void open() {
    const auto language = ui_.settings.language;
    const auto& frame = station::is_english(language) ? menu_.english_frame : menu_.swedish_frame;
    use_window_colours(ui_);
    open_window(ui_, frame.left, frame.top, frame.right, frame.bottom);
    screen_.line_break();
    screen_.write_line(station::in_language(language, menu_.prompt));
    screen_.line_break();
    // The contest menu's last entry stands on the window's last row, where a
    // line break would scroll the window.
    for (size_t i = 0; i < menu_.entries.size(); ++i) {
      screen_.write(station::in_language(language, menu_.entries[i].text));
      if (i + 1 < menu_.entries.size()) screen_.line_break();
    }
  }

  // Two rows high, so that a text filling the bar's width does not scroll it.
  void move_bar_to(int row) {
    screen_.set_window(platform::Rect{menu_.bar_left, row, menu_.bar_right, row + 1});
    screen_.set_background(ui_.settings.field_colour);
  }

  void handle(uint8_t code) {
    for (size_t i = 0; i < menu_.entries.size(); ++i) {
      if (code == static_cast<uint8_t>(menu_.entries[i].hot_letter)) {
        row_ = kFirstEntryRow + static_cast<int>(i);
        return;
      }
    }
    switch (code) {
      case 0:
        if (!menu_cursor_key(ui_, kFirstEntryRow, last_row(), row_)) help();
        return;
      case key::enter:
        finished_ = true;
        return;
      case key::esc:
      case key::ctrl_c:
        if (!menu_.leaves_on_esc) return;
        finished_ = true;
        if (menu_.leaves_with_zero) row_ = 0;
        return;
      default:
        return;
    }
  }

  void help() {
    switch (menu_.help) {
      case MenuHelp::confirms:
        finished_ = true;
        return;
      case MenuHelp::sections_1_and_2:
        show_help(ui_, 1);
        show_help(ui_, 2);
        break;
      case MenuHelp::section_5:
        show_help(ui_, 5);
        break;
    }
    screen_.set_text_colour(ui_.settings.text_colour);
    move_bar_to(row_);
  }

  Ui& ui_;
  platform::TextPage& screen_;
  const MenuLayout& menu_;
  int row_;
  std::string highlighted_;
  bool finished_ = false;
};

}  // namespace

bool menu_cursor_key(Ui& ui, int top, int bottom, int& row) {
  switch (read_key(ui)) {
    case key::alt_h:
    case key::f1:
      return false;
    case key::up:
      if (row > top) --row;
      return true;
    case key::down:
      if (row < bottom) ++row;
      return true;
    default:
      return true;
  }
}

int run_menu(Ui& ui, const MenuLayout& menu, int start_row) {
  return MenuRun(ui, menu, start_row).run();
}

}  // namespace tui
