#pragma once

// Angles typed row by row on a calculator screen: the degrees, minutes and
// seconds fields of the current entry row, one after the other.

#include "entry/angle_entry.hpp"

namespace tui {
struct Ui;
}

namespace calculator {

class AngleRowInput {
 public:
  enum class Event { row_done, refused, help, leave, up };

  explicit AngleRowInput(int row) { start_row(row); }

  // Reads the fields of the current row, each cleared in the field colour,
  // until the row is complete, a field is refused (its message shown) or a
  // key asks for something else; Down and keys without a meaning are
  // ignored. The next call goes on where this one stopped.
  Event read(tui::Ui& ui);

  // The next read starts at the degrees field of the screen row.
  void start_row(int row);

  int row() const { return row_; }
  // The values of the row once it is done.
  const entry::DmsEntry& values() const { return entry_; }

 private:
  int row_ = 0;
  int field_ = 0;
  entry::DmsEntry entry_;
};

// Blanks the three fields of the entry rows first to last, and the gaps
// between them, in the window colours.
void clear_angle_rows(tui::Ui& ui, int first, int last);

}  // namespace calculator
