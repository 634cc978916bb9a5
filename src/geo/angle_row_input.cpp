#include "geo/angle_row_input.hpp"

#include "geo/calculator_screen.hpp"

namespace geo {

AngleRowInput::Event AngleRowInput::read(tui::Ui& ui) {
  for (;;) {
    switch (read_field(ui, Field{kDmsFieldLeft[field_], row_, kDmsMaxInput})) {
      case LineEnd::accept: {
        const int step = dms_field_step(ui, entry_, row_, field_);
        if (step == kDmsComplete) return Event::row_done;
        if (step >= kDmsRefused) return Event::refused;
        field_ = step;
        break;
      }
      case LineEnd::leave:
        return Event::leave;
      case LineEnd::help:
        return Event::help;
      case LineEnd::up:
        return Event::up;
      case LineEnd::down:
      case LineEnd::none:
        break;
    }
  }
}

void AngleRowInput::start_row(int row) {
  row_ = row;
  field_ = 0;
  entry_ = DmsEntry{};
}

void clear_angle_rows(tui::Ui& ui, int first, int last) {
  select_area(ui, {kDmsFieldLeft.front(), first, kDmsFieldLeft.back() + kDmsFieldWidth - 1, last});
}

}  // namespace geo
