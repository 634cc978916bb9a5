#include "tui/line_input.hpp"

#include <string>

#include "tui/ui.hpp"

namespace tui {
namespace {

bool ends_input(uint8_t second_code) {
  switch (second_code) {
    case key::alt_h:
    case key::alt_x:
    case key::f1:
    case key::f9:
    case key::f10:
    case key::up:
    case key::down:
      return true;
    default:
      return false;
  }
}

class LineEditor {
 public:
  LineEditor(Ui& ui, int max_length, const WhileWaiting* while_waiting,
             const InLineKeys* in_line_keys)
      : ui_(ui),
        screen_(ui.screen()),
        limit_(max_length),
        while_waiting_(while_waiting),
        in_line_keys_(in_line_keys) {}

  TypedLine run() {
    bool ended = false;
    while (!ended) ended = take(next_key());
    return {text_, ui_.last_key};
  }

 private:
  int length() const { return static_cast<int>(text_.size()); }

  // Does the key's work; true when it ends the line.
  bool take(uint8_t code) {
    switch (code) {
      case key::extended:
        return take_extended(read_key(ui_));
      case key::ctrl_c:
      case key::esc:
        return true;
      case key::enter:
        screen_.line_break();
        return true;
      case key::backspace:
        erase_at(screen_.cursor_column() - 1);
        return false;
      default:
        type(code);
        return false;
    }
  }

  bool take_extended(uint8_t second_code) {
    if (in_line_keys_ != nullptr && (*in_line_keys_)(second_code)) return false;
    if (ends_input(second_code)) return true;
    if (second_code == key::ins) insert_mode_ = !insert_mode_;
    if (second_code == key::del) erase_at(screen_.cursor_column());
    return false;
  }

  uint8_t next_key() {
    if (while_waiting_ != nullptr) {
      do {
        while_waiting_->work(text_);
      } while (!ui_.machine.keyboard.wait_for_key(while_waiting_->period_ms()));
    }
    return read_key(ui_);
  }

  void type(uint8_t c) {
    const int p = screen_.cursor_column();
    if (length() > limit_ || p > limit_) return;
    if (p == length() + 1) {
      screen_.write(c);
      text_ += static_cast<char>(c);
    } else if (!insert_mode_) {
      screen_.write(c);
      text_[p - 1] = static_cast<char>(c);
    } else if (length() < limit_) {
      text_.insert(text_.begin() + (p - 1), static_cast<char>(c));
      screen_.write(std::string_view(text_).substr(p - 1));
      screen_.go_to(p + 1, screen_.cursor_row());
    }
  }

  // Removes character d (1-based) and writes the rest of the text again.
  void erase_at(int d) {
    if (text_.empty() || d < 1 || d > length()) return;
    text_.erase(text_.begin() + (d - 1));
    screen_.go_to(d, screen_.cursor_row());
    screen_.write(std::string_view(text_).substr(d - 1));
    screen_.write(' ');
    screen_.go_to(d, screen_.cursor_row());
  }

  Ui& ui_;
  platform::TextPage& screen_;
  const int limit_;
  const WhileWaiting* while_waiting_;
  const InLineKeys* in_line_keys_;
  std::string text_;
  bool insert_mode_ = false;
};

}  // namespace

TypedLine read_line(Ui& ui, int max_length, const WhileWaiting* while_waiting,
                    const InLineKeys* in_line_keys) {
  return LineEditor(ui, max_length, while_waiting, in_line_keys).run();
}

}  // namespace tui
