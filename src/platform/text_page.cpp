#include "platform/text_page.hpp"

#include <algorithm>
#include <utility>

namespace platform {

TextPage::TextPage(std::function<void()> ring_bell) : ring_bell_(std::move(ring_bell)) {}

void TextPage::set_window(Rect r) {
  if (r.left < 1 || r.top < 1 || r.right > kColumns || r.bottom > kRows || r.left > r.right ||
      r.top > r.bottom) {
    return;
  }
  window_ = r;
  column_ = 1;
  row_ = 1;
  ++version_;
}

void TextPage::go_to(int column, int row) {
  if (column < 1 || row < 1 || column > window_.width() || row > window_.height()) return;
  column_ = column;
  row_ = row;
  ++version_;
}

void TextPage::set_text_colour(int colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x70) | (colour & 0x8F));
}

void TextPage::set_background(int colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | ((colour & 7) << 4));
}

void TextPage::write(uint8_t code) {
  ++version_;
  cells_[index(screen_column(), screen_row())] = Cell{code, attribute_};
  if (++column_ > window_.width()) {
    column_ = 1;
    next_row();
  }
}

void TextPage::write(std::string_view cp437) {
  for (const char c : cp437) write(static_cast<uint8_t>(c));
}

void TextPage::line_break() {
  ++version_;
  column_ = 1;
  next_row();
}

void TextPage::ring_bell() {
  if (ring_bell_) ring_bell_();
}

void TextPage::write_line(std::string_view cp437) {
  write(cp437);
  line_break();
}

void TextPage::next_row() {
  if (row_ < window_.height()) {
    ++row_;
  } else {
    scroll_window_up();
  }
}

void TextPage::scroll_window_up() {
  ++version_;
  for (int row = window_.top; row < window_.bottom; ++row) {
    std::copy_n(&cells_[index(window_.left, row + 1)], window_.width(),
                &cells_[index(window_.left, row)]);
  }
  std::fill_n(&cells_[index(window_.left, window_.bottom)], window_.width(), Cell{' ', attribute_});
}

void TextPage::clear_window() {
  ++version_;
  for (int row = window_.top; row <= window_.bottom; ++row) {
    std::fill_n(&cells_[index(window_.left, row)], window_.width(), Cell{' ', attribute_});
  }
  column_ = 1;
  row_ = 1;
}

void TextPage::clear_to_end_of_line() {
  ++version_;
  std::fill_n(&cells_[index(screen_column(), screen_row())], window_.width() - column_ + 1,
              Cell{' ', attribute_});
}

}  // namespace platform
